# The browser edition: the same sources built with emscripten against Qt for WebAssembly
# (scripts/web-build prepares both and configures with the Emscripten toolchain). Included from
# the top level before the engine and the layers are added; everything browser-only stays in
# this file.
#
# ORLAMUND_WEB_ROOT: the resource root to preload (content/, assets/, data/), assembled by
# web/build_app.sh from the source tree and a native build's generated files.

set(ORLAMUND_WEB_ROOT "" CACHE PATH "Resource root preloaded into the browser's file system")
set(ORLAMUND_WEB_OUTPUT "${CMAKE_BINARY_DIR}" CACHE PATH "Folder of the linked script, wasm and data")
set(ORLAMUND_WEB_DIR ${PROJECT_SOURCE_DIR}/web)

# Header-only libraries from Debian's packages (tinygltf, nlohmann/json, Eigen, {fmt}), seen through a
# folder of their own so that none of the host's system headers reach the wasm compiler. The
# toolchain looks for packages inside the wasm sysroot only, so Eigen's target is made here.
set(_web_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${_web_headers})
foreach(header tiny_gltf.h nlohmann eigen3 fmt)
  if(EXISTS /usr/include/${header})
    file(CREATE_LINK /usr/include/${header} ${_web_headers}/${header} SYMBOLIC)
  endif()
endforeach()
include_directories(SYSTEM ${_web_headers})
if(NOT EXISTS ${_web_headers}/eigen3/Eigen/Dense)
  message(FATAL_ERROR "web.cmake: Eigen's headers are missing (scripts/setup installs libeigen3-dev)")
endif()
add_library(Eigen3::Eigen INTERFACE IMPORTED)
set_target_properties(Eigen3::Eigen PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_web_headers}/eigen3)
if(NOT EXISTS ${_web_headers}/fmt/format.h)
  message(FATAL_ERROR "web.cmake: {fmt}'s headers are missing (scripts/setup installs libfmt-dev)")
endif()
add_library(fmt::fmt-header-only INTERFACE IMPORTED)
set_target_properties(fmt::fmt-header-only PROPERTIES INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)

# Called once Qt is found. Debian ships no Qt Svg source to build for the browser: an empty
# stand-in keeps the layers' link lines unchanged, and content images fall back to the SVGs
# pre-rendered by the packaging.
macro(orlamund_web_stand_ins)
  if(NOT TARGET Qt6::Svg)
    add_library(Qt6::Svg INTERFACE IMPORTED)
  endif()
endmacro()

# The glTF loader reports malformed files through exceptions; keep them catchable.
add_compile_options(-fexceptions)
add_link_options(-fexceptions "SHELL:-s DISABLE_EXCEPTION_CATCHING=0")

function(_orlamund_web_package)
  if(NOT TARGET orlamund)
    message(FATAL_ERROR "web.cmake: no orlamund target to package")
  endif()
  set(pre_js ${ORLAMUND_WEB_DIR}/orlamund_pre.js)
  target_link_options(orlamund PRIVATE
    # Progress lives in IndexedDB through emscripten's IDBFS (mounted by the pre-js file).
    -lidbfs.js
    "SHELL:--pre-js ${pre_js}"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=UTF16ToString,stringToUTF16,FS,ccall"
    "SHELL:-s INITIAL_MEMORY=128MB"
    "SHELL:-s ALLOW_MEMORY_GROWTH=1"
    "SHELL:-s MAX_WEBGL_VERSION=2"
    "SHELL:-s MIN_WEBGL_VERSION=1")
  set(depends ${pre_js})
  if(ORLAMUND_WEB_ROOT)
    target_link_options(orlamund PRIVATE "SHELL:--preload-file ${ORLAMUND_WEB_ROOT}@/orlamund")
    # The packaging script touches this stamp beside the resource root whenever it changes.
    list(APPEND depends ${ORLAMUND_WEB_ROOT}.stamp)
  endif()
  set_target_properties(orlamund PROPERTIES LINK_DEPENDS "${depends}"
                                            RUNTIME_OUTPUT_DIRECTORY ${ORLAMUND_WEB_OUTPUT})
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _orlamund_web_package)
