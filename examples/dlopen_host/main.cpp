// A host that loads OrmGradient23 at run time, without linking to it, and resolves the exports by
// their decorated names.
//   dlopen_host [path/to/libOrmGradient23.so.1]
#include <dlfcn.h>

#include <cstdio>

// Loads the library, resolves the lookup and one profile, calls them and returns 0 only if the
// lookup finds its gradient; both typedefs must match the exported signatures, since nothing
// checks the casts from dlsym.
typedef double (*GradientFunc)(float, float);
typedef bool (*GradientLookup)(const wchar_t*, GradientFunc&, GradientFunc&);

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "libOrmGradient23.so.1";
  void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    std::fprintf(stderr, "dlopen_host: %s\n", dlerror());
    return 1;
  }
  const auto lookup =
      reinterpret_cast<GradientLookup>(dlsym(library, "_Z19getGradientFuncDefsPKwRPFdffES3_"));
  const auto spherical = reinterpret_cast<GradientFunc>(dlsym(library, "_Z9SPHERICALff"));
  if (lookup == nullptr || spherical == nullptr) {
    std::fprintf(stderr, "dlopen_host: %s\n", dlerror());
    dlclose(library);
    return 1;
  }
  GradientFunc plain = nullptr;
  GradientFunc shifted = nullptr;
  // INVCU is long enough to single out INVCURVED, whereas INV would resolve to INVCYLINDER, the
  // first match in search order.
  const bool found = lookup(L"INVCU", plain, shifted);
  std::printf("lookup INVCU: %s\n", found ? "found" : "not found");
  if (found) std::printf("INVCURVEDSHIFTED(0.25, -0.7) = %.17g\n", shifted(0.25f, -0.7f));
  std::printf("SPHERICAL(0.5, 0.5) = %.17g\n", spherical(0.5f, 0.5f));
  // The resolved pointers are invalid after this, so every call through them comes first.
  dlclose(library);
  return found ? 0 : 1;
}
