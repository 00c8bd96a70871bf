// What the plug-in's procedure is asked for, checked: the parameters as GIMP hands them over and
// the drawable they fill, turned into a render request for the tool's renderer, or refused with a
// message that names the field. Plain C++, no GIMP types: the host layer fills Parameters and
// DrawableShape from whatever its API gives.
#ifndef ORMGRADIENT23_GIMP_RENDER_REQUEST_H
#define ORMGRADIENT23_GIMP_RENDER_REQUEST_H

#include <optional>
#include <string>

#include "colour/ramp.h"
#include "picture.h"
#include "raster.h"

namespace ormgradient::gimp {

// The procedure's parameters after run-mode, image and drawable, in their order.
struct Parameters {
  std::string gradient;  // a name or a leading part of one, as the lookup takes it
  int shifted = 0;       // 0 or 1
  double x0 = 0.0, y0 = 0.0, x1 = 1.0, y1 = 1.0;
  std::string colours;      // the tool's --colors; empty for grey
  std::string interpolate;  // the tool's --interpolate; empty for the default
};

enum class ColourModel { grey, rgb, indexed };

// The drawable as the request needs to know it.
struct DrawableShape {
  int width;
  int height;
  ColourModel model;
};

struct Request {
  Profile profile;
  Window window;
  std::optional<colour::ColourRamp> colours;

  // 1 (grey), 3 (RGB) or 4 (RGBA): the picture the tool renders for these parameters.
  int channels() const { return colours ? colours->channels() : 1; }
};

// A request, or the message that refuses it: one line starting with the field it names
// ("gradient: ...", "colours: ...").
struct Checked {
  std::optional<Request> request;
  std::string error;
};

Checked checkRequest(const Parameters& parameters, const DrawableShape& drawable);

}  // namespace ormgradient::gimp

#endif
