// The one translation unit that compiles tinygltf's implementation.
#include <fstream> // its file writers still name std::ofstream without file access compiled in
#define TINYGLTF_IMPLEMENTATION
#include "render/tiny_gltf_config.h"
