# The web build's dependencies, as the targets of the native build name them: built once by
# scripts/web from Debian's source packages into HOLE_WEB_PREFIX (see scripts/web-deps.sh).
set(HOLE_WEB_PREFIX "$ENV{HOME}/.cache/hole-web/prefix" CACHE PATH "Where scripts/web built the web dependencies")
if(NOT EXISTS ${HOLE_WEB_PREFIX}/lib/libBullet.a)
  message(FATAL_ERROR "${HOLE_WEB_PREFIX}: no web dependencies; scripts/web builds them")
endif()

# Load errors and the Parts' own failures are exceptions, caught at the edges: keep them on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

function(hole_web_headers target)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE ${ARGN})
endfunction()

hole_web_headers(nlohmann_json::nlohmann_json ${HOLE_WEB_PREFIX}/include)
hole_web_headers(glm::glm ${HOLE_WEB_PREFIX}/include)
hole_web_headers(PkgConfig::BULLET ${HOLE_WEB_PREFIX}/include/bullet)
target_link_libraries(PkgConfig::BULLET INTERFACE ${HOLE_WEB_PREFIX}/lib/libBullet.a)

# The window: SDL2 with its browser backend and SDL2_mixer, WebGL 2 as OpenGL ES 3, Dear ImGui from source.
hole_web_headers(SDL2::SDL2 ${HOLE_WEB_PREFIX}/include ${HOLE_WEB_PREFIX}/include/SDL2)
target_link_libraries(SDL2::SDL2 INTERFACE ${HOLE_WEB_PREFIX}/lib/libSDL2.a)
# SDL's browser backend calls these of emscripten's JS library (its own port would pull them in).
# (in a file: their names begin with '$', which no build tool passes through unharmed; written
# only when it changes, so that a configure does not re-link).
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/sdl2_js_functions.json CONTENT "[\"$autoResumeAudioContext\", \"$dynCall\"]\n" @ONLY)
target_link_options(SDL2::SDL2 INTERFACE -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl2_js_functions.json)
hole_web_headers(PkgConfig::SDL2_MIXER ${HOLE_WEB_PREFIX}/include/SDL2)
target_link_libraries(PkgConfig::SDL2_MIXER INTERFACE ${HOLE_WEB_PREFIX}/lib/libSDL2_mixer.a)
add_library(OpenGL::GL INTERFACE IMPORTED)
target_link_options(OpenGL::GL INTERFACE -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sFULL_ES3)
set(imgui ${HOLE_WEB_PREFIX}/src/imgui)
# Debian links the stb implementations as libstb; here the one the window uses is compiled.
enable_language(C)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/stb_image_write.c CONTENT "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n" @ONLY)
add_library(hole_web_imgui STATIC ${CMAKE_BINARY_DIR}/stb_image_write.c ${imgui}/imgui.cpp ${imgui}/imgui_draw.cpp ${imgui}/imgui_tables.cpp
            ${imgui}/imgui_widgets.cpp ${imgui}/backends/imgui_impl_sdl.cpp ${imgui}/backends/imgui_impl_opengl3.cpp)
target_include_directories(hole_web_imgui SYSTEM PUBLIC ${imgui} ${imgui}/backends ${HOLE_WEB_PREFIX}/include/stb)
target_link_libraries(hole_web_imgui PUBLIC SDL2::SDL2)
target_compile_options(hole_web_imgui PRIVATE -w)
target_compile_definitions(hole_web_imgui PUBLIC IMGUI_IMPL_OPENGL_ES3)
add_library(PkgConfig::IMGUI ALIAS hole_web_imgui)

if(HOLE_BUILD_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${HOLE_WEB_PREFIX}/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# The page's program: the assets, the demo script and the UI font in its virtual file system
# (loaded with a progress bar by src/app/web/), browser storage for kept progress, and the
# page's calls (the notch's safe area, a hidden page, a restored GL context). The site beside it
# (scripts/web-site): the page, the offline cache's worker, each file precompressed.
function(hole_web_page target)
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  target_link_options(${target} PRIVATE
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/scripts/demo.script@/scripts/demo.script"
    "SHELL:--preload-file ${font}@${font}"
    -lidbfs.js
    -sEXPORTED_FUNCTIONS=_main,_hole_set_safe_area,_hole_page_hidden,_hole_context_restored,_hole_set_scene_scale
    -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
    -sEXIT_RUNTIME=1)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/scripts/demo.script)
  set(page ${CMAKE_SOURCE_DIR}/src/app/web)
  set(site ${CMAKE_BINARY_DIR}/site)
  add_custom_command(OUTPUT ${site}/.built
    COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/web-site ${page} $<TARGET_FILE_DIR:${target}> ${site}
    COMMAND ${CMAKE_COMMAND} -E touch ${site}/.built
    DEPENDS ${target} ${CMAKE_SOURCE_DIR}/scripts/web-site ${page}/index.html ${page}/shell.js ${page}/sw.js
            ${page}/manifest.webmanifest ${page}/icon-192.png ${page}/icon-512.png
    COMMENT "The web site: the page, the offline cache, precompressed files")
  add_custom_target(${target}_site ALL DEPENDS ${site}/.built)
endfunction()
