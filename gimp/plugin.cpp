// The GIMP 2.10 plug-in: the procedure plug-in-ormgradient23 in the PDB and its dialog under
// Filters > Render. This file is all that speaks to GIMP: it reads the parameters (from the PDB,
// the dialog or the last values), hands them to checkRequest, and writes what renderRegion gives
// into the drawable's shadow buffer, band by band, then merges it through the selection in one
// undo step.
#include <libgimp/gimp.h>
#include <libgimp/gimpui.h>

#include <cstring>
#include <string>
#include <vector>

#include "drawable_pixels.h"
#include "gradient_names.h"
#include "render_request.h"

namespace {

using ormgradient::Size;
using ormgradient::gimp::Checked;
using ormgradient::gimp::ColourModel;
using ormgradient::gimp::DrawableShape;
using ormgradient::gimp::Parameters;
using ormgradient::gimp::PixelLayout;
using ormgradient::gimp::Region;
using ormgradient::gimp::Request;

// Serves as the PDB name, the key of the stored last values and the help id of the dialog.
constexpr char kProcedure[] = "plug-in-ormgradient23";
constexpr char kRole[] = "ormgradient23";
// Must match the table in query and the highest index that fromPdb reads, 10.
constexpr int kParameterCount = 11;

// GIMP's tables take strings as gchar*, which it never writes through.
gchar* text(const char* literal) {
  return const_cast<gchar*>(literal);
}

// The last values, as gimp_set_data keeps them: plain bytes of a fixed size.
struct LastValues {
  // Each array includes room for the terminator, so a gradient name can have 63 characters.
  // Changing a size changes sizeof(LastValues), by which loadLastValues recognises its own data.
  char gradient[64];
  gint32 shifted;
  gdouble window[4];
  char colours[4096];
  char interpolate[256];
};

// The starting values when nothing usable is stored: a plain linear profile over the unit window,
// in grey.
Parameters defaults() {
  return Parameters{"LINEAR", 0, 0.0, 0.0, 1.0, 1.0, "", ""};
}

Parameters loadLastValues() {
  LastValues stored;
  // The size is compared before the copy, because gimp_get_data writes as many bytes as were
  // stored. Nothing stored, or data of another size, gives the defaults.
  if (gimp_get_data_size(kProcedure) != static_cast<gint>(sizeof stored)) return defaults();
  gimp_get_data(kProcedure, &stored);
  // The strings are built from these arrays up to the first zero byte, so a terminator is forced
  // into each one first.
  stored.gradient[sizeof stored.gradient - 1] = '\0';
  stored.colours[sizeof stored.colours - 1] = '\0';
  stored.interpolate[sizeof stored.interpolate - 1] = '\0';
  return Parameters{stored.gradient,  stored.shifted,   stored.window[0], stored.window[1],
                    stored.window[2], stored.window[3], stored.colours,   stored.interpolate};
}

// Values that do not fit are not kept: a cut string would be another request.
void storeLastValues(const Parameters& values) {
  LastValues stored{};
  // The comparison is >= because strcpy also writes the terminator: 63 characters fit into
  // gradient, 64 do not. On return, the values stored earlier stay in place.
  if (values.gradient.size() >= sizeof stored.gradient ||
      values.colours.size() >= sizeof stored.colours ||
      values.interpolate.size() >= sizeof stored.interpolate)
    return;
  std::strcpy(stored.gradient, values.gradient.c_str());
  stored.shifted = values.shifted;
  stored.window[0] = values.x0;
  stored.window[1] = values.y0;
  stored.window[2] = values.x1;
  stored.window[3] = values.y1;
  std::strcpy(stored.colours, values.colours.c_str());
  std::strcpy(stored.interpolate, values.interpolate.c_str());
  gimp_set_data(kProcedure, &stored, sizeof stored);
}

DrawableShape shapeOf(gint32 drawable) {
  // Whatever is neither RGB nor grey is passed on as indexed, and checkRequest decides what to do
  // with it.
  const ColourModel model = gimp_drawable_is_rgb(drawable)    ? ColourModel::rgb
                            : gimp_drawable_is_gray(drawable) ? ColourModel::grey
                                                              : ColourModel::indexed;
  return DrawableShape{gimp_drawable_width(drawable), gimp_drawable_height(drawable), model};
}

// The one gate between parameters and rendering: the preview, the OK button and run all go through
// it, so they accept the same values. The group test comes first, before the drawable's shape is
// read.
Checked check(gint32 drawable, const Parameters& values) {
  if (gimp_item_is_group(drawable))
    return Checked{std::nullopt,
                   "drawable: a layer group has no pixels of its own; choose a layer"};
  return ormgradient::gimp::checkRequest(values, shapeOf(drawable));
}

// The drawable's layout; its levels are 8 bits at 8-bit perceptual precision and 16 bits at every
// other, which GEGL converts into the drawable's precision as it writes them.
PixelLayout layoutOf(gint32 drawable) {
  const GimpPrecision precision = gimp_image_get_precision(gimp_item_get_image(drawable));
  return PixelLayout{gimp_drawable_is_rgb(drawable) != FALSE,
                     gimp_drawable_has_alpha(drawable) != FALSE,
                     precision == GIMP_PRECISION_U8_GAMMA ? 8 : 16};
}

// The perceptual-gamma format of the layout in the drawable's colour space, so that the levels are
// written as they are.
const Babl* formatOf(gint32 drawable, const PixelLayout& layout) {
  // An RGB drawable with alpha at 16 bits gives "R'G'B'A u16". The name must agree with the bytes
  // that renderRegion writes for the same layout.
  std::string name = layout.rgb ? "R'G'B'" : "Y'";
  if (layout.alpha) name += "A";
  name += layout.depth == 8 ? " u8" : " u16";
  return babl_format_with_space(name.c_str(),
                                babl_format_get_space(gimp_drawable_get_format(drawable)));
}

// Fills the part of the drawable inside the selection with the request's picture, in one undo
// step. A picture with alpha gives a layer without alpha an alpha channel first.
GimpPDBStatusType fill(gint32 drawable, const Request& request) {
  gint left, top, width, height;
  // Gives the selection's bounds within the drawable, in the drawable's own coordinates. When the
  // selection misses the drawable there is nothing to fill, which counts as success, and no undo
  // group has been opened yet.
  if (!gimp_drawable_mask_intersect(drawable, &left, &top, &width, &height))
    return GIMP_PDB_SUCCESS;
  const gint32 image = gimp_item_get_image(drawable);
  const Size size{gimp_drawable_width(drawable), gimp_drawable_height(drawable)};
  // Groups the added alpha channel and the merge into one undo step. Every path from here must
  // reach gimp_image_undo_group_end, so a failed band ends the loop instead of returning.
  gimp_image_undo_group_start(image);
  if (request.channels() == 4 && !gimp_drawable_has_alpha(drawable) && gimp_item_is_layer(drawable))
    gimp_layer_add_alpha(drawable);
  // Read after the alpha channel may have been added, since layout, format and stride must
  // describe the drawable as it is now.
  const PixelLayout layout = layoutOf(drawable);
  const Babl* format = formatOf(drawable, layout);
  GeglBuffer* shadow = gimp_drawable_get_shadow_buffer(drawable);

  gimp_progress_init("Rendering the gradient profile");
  // Bands of two tile heights keep memory small and line up with the tiles when top does. With
  // tiles of 64 rows, a height of 300 is done as 128, 128 and 44 rows.
  const int bandRows = static_cast<int>(gimp_tile_height()) * 2;
  const std::size_t stride = static_cast<std::size_t>(width) * layout.bytesPerPixel();
  std::vector<unsigned char> band(stride * bandRows);
  bool rendered = true;
  for (int first = 0; rendered && first < height; first += bandRows) {
    const int rows = height - first < bandRows ? height - first : bandRows;
    // The region is offset by the selection's corner while size stays that of the drawable, so a
    // selection shows its part of the whole picture and does not squeeze the picture into itself.
    rendered = renderRegion(request, size, Region{left, top + first, width, rows}, layout,
                            band.data(), stride);
    const GeglRectangle rectangle{left, top + first, width, rows};
    if (rendered) gegl_buffer_set(shadow, &rectangle, 0, format, band.data(), stride);
    gimp_progress_update(static_cast<double>(first + rows) / height);
  }
  // Releasing the buffer sends its data back to GIMP's core, so this must come before the merge
  // that reads it.
  g_object_unref(shadow);
  if (rendered) {
    // Applies the shadow buffer through the selection, so unselected pixels inside the bounding
    // rectangle keep their values. After a failed render the merge is skipped and the bands
    // already written are not applied.
    gimp_drawable_merge_shadow(drawable, TRUE);
    gimp_drawable_update(drawable, left, top, width, height);
  }
  gimp_image_undo_group_end(image);
  return rendered ? GIMP_PDB_SUCCESS : GIMP_PDB_EXECUTION_ERROR;
}

// The dialog: the parameters' widgets, a preview drawn by the same renderer, and a line that says
// what is wrong with the values as they stand.
struct Dialog {
  gint32 drawable;
  GtkWidget* preview;
  GtkWidget* gradient;
  GtkWidget* shifted;
  // In the order x0, y0, x1, y1, which values(), runDialog and LastValues share.
  GtkWidget* window[4];
  GtkWidget* colours;
  GtkWidget* interpolate;
  GtkWidget* problem;

  // Reads the widgets anew at each call, so the result is what the dialog shows at that moment.
  // The gradient comes from the combo box's entry, which lets the user type a leading part of a
  // name as well as pick one from the list.
  Parameters values() const {
    Parameters values;
    values.gradient = gtk_entry_get_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(gradient))));
    values.shifted = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(shifted)) ? 1 : 0;
    double* bounds[] = {&values.x0, &values.y0, &values.x1, &values.y1};
    for (int k = 0; k < 4; ++k) *bounds[k] = gtk_spin_button_get_value(GTK_SPIN_BUTTON(window[k]));
    values.colours = gtk_entry_get_text(GTK_ENTRY(colours));
    values.interpolate = gtk_entry_get_text(GTK_ENTRY(interpolate));
    return values;
  }
};

// Checks the current values, shows the check's message, and draws if there is a request. It runs
// whenever the preview emits "invalidated", and reads every widget of the dialog.
void drawPreview(Dialog* dialog) {
  const Checked checked = check(dialog->drawable, dialog->values());
  // Set before the early return, so that the line follows every check, passed or refused.
  gtk_label_set_text(GTK_LABEL(dialog->problem), checked.error.c_str());
  if (!checked.request) return;
  GimpPreview* preview = GIMP_PREVIEW(dialog->preview);
  gint left, top, width, height;
  // The position and size of the visible part in the drawable's pixels; they become the region to
  // render.
  gimp_preview_get_position(preview, &left, &top);
  gimp_preview_get_size(preview, &width, &height);
  // The preview shows 8-bit levels in the drawable's channels.
  PixelLayout layout = layoutOf(dialog->drawable);
  layout.depth = 8;
  const std::size_t stride = static_cast<std::size_t>(width) * layout.bytesPerPixel();
  std::vector<unsigned char> pixels(stride * height);
  // The full size of the drawable, so the preview is a cut of the final picture at its true scale.
  const Size size{gimp_drawable_width(dialog->drawable), gimp_drawable_height(dialog->drawable)};
  if (renderRegion(*checked.request, size, Region{left, top, width, height}, layout, pixels.data(),
                   stride))
    gimp_preview_draw_buffer(preview, pixels.data(), static_cast<gint>(stride));
}

// Handler for every parameter widget. It does not draw: the preview emits "invalidated" after a
// short delay, so a burst of typing need not redraw at each key.
void invalidate(Dialog* dialog) {
  gimp_preview_invalidate(GIMP_PREVIEW(dialog->preview));
}

// GTK's signals take any function as GCallback; void (*)(void) is the type that converts from
// every function pointer without a warning.
template <typename Function>
GCallback callback(Function* function) {
  return reinterpret_cast<GCallback>(reinterpret_cast<void (*)(void)>(function));
}

// Puts a widget beside its label in the given table row and returns it, so that a widget can be
// made, placed and stored in one expression.
GtkWidget* labelled(GtkWidget* table, int row, const char* label, GtkWidget* widget) {
  gimp_table_attach_aligned(GTK_TABLE(table), 0, row, label, 0.0, 0.5, widget, 1, FALSE);
  return widget;
}

// Shows the dialog until the values are taken (true, values set) or it is cancelled; values that
// the procedure would refuse are shown in a message, and the dialog stays.
bool runDialog(gint32 drawable, Parameters& values) {
  // Must come before any widget is made, as it initialises GTK.
  gimp_ui_init(kRole, FALSE);
  GtkWidget* window = gimp_dialog_new("OrmGradient23 Profile", kRole, nullptr, GtkDialogFlags(0),
                                      gimp_standard_help_func, kProcedure, "_Cancel",
                                      GTK_RESPONSE_CANCEL, "_OK", GTK_RESPONSE_OK, nullptr);
  gtk_dialog_set_alternative_button_order(GTK_DIALOG(window), GTK_RESPONSE_OK, GTK_RESPONSE_CANCEL,
                                          -1);
  gimp_window_set_transient(GTK_WINDOW(window));

  GtkWidget* box = gtk_vbox_new(FALSE, 12);
  gtk_container_set_border_width(GTK_CONTAINER(box), 12);
  gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(window))), box, TRUE, TRUE, 0);

  // The signal handlers receive the address of this local, so it must outlive the widgets; they
  // are destroyed before the function returns.
  Dialog dialog{};
  dialog.drawable = drawable;
  dialog.preview = gimp_drawable_preview_new_from_drawable_id(drawable);
  gtk_box_pack_start(GTK_BOX(box), dialog.preview, TRUE, TRUE, 0);

  // Eight rows: the gradient, the shifted box, four window bounds, the colour stops and the
  // interpolation.
  GtkWidget* table = gtk_table_new(8, 2, FALSE);
  gtk_table_set_col_spacings(GTK_TABLE(table), 6);
  gtk_table_set_row_spacings(GTK_TABLE(table), 6);
  gtk_box_pack_start(GTK_BOX(box), table, FALSE, FALSE, 0);

  dialog.gradient = labelled(table, 0, "_Gradient:", gtk_combo_box_text_new_with_entry());
  for (const char* name : ormgradient23::kGradientNames)
    gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(dialog.gradient), name);
  gtk_entry_set_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(dialog.gradient))),
                     values.gradient.c_str());
  // The swapped form passes &dialog as the handler's first argument in place of the widget that
  // sent the signal, which is what invalidate takes. Connecting after the text is set keeps the
  // initial value from counting as a change.
  g_signal_connect_swapped(dialog.gradient, "changed", callback(invalidate), &dialog);

  dialog.shifted = labelled(table, 1, "", gtk_check_button_new_with_mnemonic("_Shifted"));
  gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(dialog.shifted), values.shifted == 1);
  g_signal_connect_swapped(dialog.shifted, "toggled", callback(invalidate), &dialog);

  const char* const boundLabels[] = {
      "Window _x0 (left):", "Window _y0 (bottom):", "Window x_1 (right):", "Window y1 (_top):"};
  const double bounds[] = {values.x0, values.y0, values.x1, values.y1};
  for (int k = 0; k < 4; ++k) {
    // The spin buttons hold bounds from -1000000 to 1000000; a stored value outside that range is
    // brought to the nearer limit.
    dialog.window[k] =
        labelled(table, 2 + k, boundLabels[k], gtk_spin_button_new_with_range(-1e6, 1e6, 0.01));
    // The step of 0.01 alone would give two decimals, so a bound such as 0.125 would not show in
    // full.
    gtk_spin_button_set_digits(GTK_SPIN_BUTTON(dialog.window[k]), 6);
    gtk_spin_button_set_value(GTK_SPIN_BUTTON(dialog.window[k]), bounds[k]);
    g_signal_connect_swapped(dialog.window[k], "value-changed", callback(invalidate), &dialog);
  }

  dialog.colours = labelled(table, 6, "_Colour stops:", gtk_entry_new());
  gtk_entry_set_text(GTK_ENTRY(dialog.colours), values.colours.c_str());
  gtk_widget_set_tooltip_text(dialog.colours,
                              "Empty for grey, or CSS colours with optional positions, e.g. "
                              "navy, gold@0.6, white");
  g_signal_connect_swapped(dialog.colours, "changed", callback(invalidate), &dialog);

  dialog.interpolate = labelled(table, 7, "_Interpolation:", gtk_entry_new());
  gtk_entry_set_text(GTK_ENTRY(dialog.interpolate), values.interpolate.c_str());
  gtk_widget_set_tooltip_text(dialog.interpolate,
                              "Empty for the default, or a space and a hue method, e.g. "
                              "oklch longer hue");
  g_signal_connect_swapped(dialog.interpolate, "changed", callback(invalidate), &dialog);

  dialog.problem = gtk_label_new("");
  gtk_label_set_line_wrap(GTK_LABEL(dialog.problem), TRUE);
  gtk_misc_set_alignment(GTK_MISC(dialog.problem), 0.0, 0.5);
  gtk_box_pack_start(GTK_BOX(box), dialog.problem, FALSE, FALSE, 0);

  // Connected last, once every field of dialog is filled in, because drawPreview reads all the
  // widgets.
  g_signal_connect_swapped(dialog.preview, "invalidated", callback(drawPreview), &dialog);
  gtk_widget_show_all(window);
  // The first drawing is asked for directly, so the problem line is right from the start, before
  // any edit.
  drawPreview(&dialog);

  bool taken = false;
  // Any response other than OK, closing the window included, ends the loop with taken still false
  // and the caller's values untouched.
  while (gimp_dialog_run(GIMP_DIALOG(window)) == GTK_RESPONSE_OK) {
    const Checked checked = check(drawable, dialog.values());
    if (checked.request) {
      values = dialog.values();
      taken = true;
      break;
    }
    // The message goes through "%s" because it may quote what the user typed, and a percent sign
    // there must not be read as a format.
    g_message("%s", checked.error.c_str());
  }
  gtk_widget_destroy(window);
  return taken;
}

const char kHelp[] =
    "Fills the drawable with the picture that 'ormgradient render GRADIENT [--shifted] --size "
    "WxH --window X0,Y0,X1,Y1 [--colors COLOURS] [--interpolate INTERPOLATE]' gives for the "
    "drawable's width and height: the same pixels, by the same code. Within a selection only the "
    "selected pixels change; the picture spans the drawable. RGB and greyscale drawables take "
    "the levels as they are at 8-bit and 16-bit perceptual precision; at other precisions, the "
    "16-bit levels converted. Colour stops need an RGB drawable; a picture with alpha gives a "
    "layer without alpha an alpha channel.";

// GIMP calls this to learn what the plug-in offers; it registers the procedure and then its menu
// entry, which needs the procedure to exist.
void query() {
  // Static because the parameter table keeps a pointer to its characters; it must also be built
  // before the table.
  static const std::string gradientHelp =
      "A gradient name (" + ormgradient23::gradientNameList() + ") or a leading part of one";
  // The order is the calling convention: run reads the run mode at 0 and the drawable at 2, and
  // fromPdb reads the rest from 3 to 10. A parameter moved here must move there too.
  static const GimpParamDef parameters[kParameterCount] = {
      {GIMP_PDB_INT32, text("run-mode"),
       text("The run mode { RUN-INTERACTIVE (0), "
            "RUN-NONINTERACTIVE (1), RUN-WITH-LAST-VALS (2) }")},
      {GIMP_PDB_IMAGE, text("image"), text("Input image")},
      {GIMP_PDB_DRAWABLE, text("drawable"), text("Drawable to fill")},
      {GIMP_PDB_STRING, text("gradient"), text(gradientHelp.c_str())},
      {GIMP_PDB_INT32, text("shifted"), text("1 for the shifted profile, 0 for the plain one")},
      {GIMP_PDB_FLOAT, text("x0"), text("The window's left edge")},
      {GIMP_PDB_FLOAT, text("y0"), text("The window's bottom edge")},
      {GIMP_PDB_FLOAT, text("x1"), text("The window's right edge")},
      {GIMP_PDB_FLOAT, text("y1"), text("The window's top edge")},
      {GIMP_PDB_STRING, text("colours"),
       text("Colour stops as ormgradient's --colors takes them (C0,C1[,...], each a CSS colour "
            "with an optional @P); empty for grey")},
      {GIMP_PDB_STRING, text("interpolate"),
       text("The mix's space and hue method as ormgradient's --interpolate takes them (e.g. "
            "'oklch longer hue'); empty for the default")},
  };
  gimp_install_procedure(
      kProcedure, "Render an OrmGradient23 gradient profile, the ormgradient tool's pixels", kHelp,
      "OrmGradient23 developers", "OrmGradient23 developers", "2026", "OrmGradient23 _Profile...",
      "RGB*, GRAY*", GIMP_PLUGIN, kParameterCount, 0, parameters, nullptr);
  gimp_plugin_menu_register(kProcedure, "<Image>/Filters/Render");
}

// A std::string cannot be made from a null pointer, and a PDB string may be null; null is taken as
// empty.
const gchar* stringOrEmpty(const gchar* value) {
  return value != nullptr ? value : "";
}

// Needs all eleven parameters, so run checks the count before the call. Indexes 0 to 2, the run
// mode, image and drawable, are left to run.
Parameters fromPdb(const GimpParam* param) {
  return Parameters{stringOrEmpty(param[3].data.d_string),
                    param[4].data.d_int32,
                    param[5].data.d_float,
                    param[6].data.d_float,
                    param[7].data.d_float,
                    param[8].data.d_float,
                    stringOrEmpty(param[9].data.d_string),
                    stringOrEmpty(param[10].data.d_string)};
}

// Gets the parameters for the run mode, checks them and fills the drawable. The status starts as
// success and is replaced on cancel, refusal or by the result of fill.
void run(const gchar* /*name*/, gint nparams, const GimpParam* param, gint* nreturn_vals,
         GimpParam** return_vals) {
  // GIMP reads the return values after run has returned, so they and the error text they point to
  // are static.
  static GimpParam values[2];
  static std::string error;
  *return_vals = values;
  *nreturn_vals = 1;
  values[0].type = GIMP_PDB_STATUS;
  values[0].data.d_status = GIMP_PDB_SUCCESS;

  // Turns the result into a calling error with a message as second value. The text is moved into
  // the static string first, since the value holds only a pointer to it.
  const auto refuse = [&](std::string message) {
    error = std::move(message);
    values[0].data.d_status = GIMP_PDB_CALLING_ERROR;
    values[1].type = GIMP_PDB_STRING;
    values[1].data.d_string = const_cast<gchar*>(error.c_str());
    *nreturn_vals = 2;
  };
  // Run mode, image and drawable are enough for the interactive and last-values modes; the full
  // count is asked for only in the non-interactive case below.
  if (nparams < 3) {
    refuse("the procedure takes " + std::to_string(kParameterCount) + " parameters, got " +
           std::to_string(nparams));
    return;
  }
  // Must precede the use of babl formats and GEGL buffers in the dialog and in fill.
  gegl_init(nullptr, nullptr);
  const auto runMode = static_cast<GimpRunMode>(param[0].data.d_int32);
  const gint32 drawable = param[2].data.d_drawable;

  Parameters parameters = defaults();
  switch (runMode) {
    case GIMP_RUN_INTERACTIVE:
      // The dialog opens with the last values and replaces them only when it returns true.
      parameters = loadLastValues();
      if (!runDialog(drawable, parameters)) {
        values[0].data.d_status = GIMP_PDB_CANCEL;
        return;
      }
      break;
    case GIMP_RUN_NONINTERACTIVE:
      if (nparams != kParameterCount) {
        refuse("the procedure takes " + std::to_string(kParameterCount) + " parameters, got " +
               std::to_string(nparams));
        return;
      }
      parameters = fromPdb(param);
      break;
    case GIMP_RUN_WITH_LAST_VALS:
      parameters = loadLastValues();
      break;
  }

  // Needed in every mode, as it yields the request that fill draws. Last values can fail here
  // though they once passed: colour stops kept from an RGB drawable are refused for a grey one.
  const Checked checked = check(drawable, parameters);
  if (!checked.request) {
    // With a user present the error is also shown; a script gets it through the return values
    // alone.
    if (runMode != GIMP_RUN_NONINTERACTIVE) g_message("%s", checked.error.c_str());
    refuse(checked.error);
    return;
  }
  values[0].data.d_status = fill(drawable, *checked.request);
  if (values[0].data.d_status != GIMP_PDB_SUCCESS) return;
  // Kept only after a successful fill from the dialog, so scripted calls do not change what the
  // user sees next time.
  if (runMode == GIMP_RUN_INTERACTIVE) storeLastValues(parameters);
  // A non-interactive caller may run many procedures in a row, so updating the displays is left to
  // it.
  if (runMode != GIMP_RUN_NONINTERACTIVE) gimp_displays_flush();
}

}  // namespace

// The two null entries are the optional init and quit hooks; GIMP calls query to register the
// procedure and run to execute it.
const GimpPlugInInfo PLUG_IN_INFO = {nullptr, nullptr, query, run};

// Expands to the program's entry point, which hands PLUG_IN_INFO to libgimp, so that variable must
// keep its name.
MAIN()
