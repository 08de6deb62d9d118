# The web page: engine and game compiled to WebAssembly with emscripten
# (configured through emcmake, see scripts/build-web.sh). The libraries come
# from NIMBRAX_WEB_PREFIX (scripts/web-deps.sh); the application files and
# generated resources from a desktop build, NIMBRAX_HOST_BUILD, whose asset
# tools have run. Out comes NIMBRAX_PAGE_DIR: index.html, page.js,
# page.wasm, page.data.
set(NIMBRAX_WEB_PREFIX "" CACHE PATH "Libraries built for wasm (scripts/web-deps.sh)")
set(NIMBRAX_HOST_BUILD "" CACHE PATH "A desktop build with the generated assets")
set(NIMBRAX_PAGE_DIR ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the page is written")
if(NOT NIMBRAX_WEB_PREFIX OR NOT EXISTS ${NIMBRAX_HOST_BUILD}/gen/art.stamp)
  message(FATAL_ERROR "the web build needs NIMBRAX_WEB_PREFIX and NIMBRAX_HOST_BUILD (see scripts/build-web.sh)")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH ${NIMBRAX_WEB_PREFIX})
list(PREPEND CMAKE_PREFIX_PATH ${NIMBRAX_WEB_PREFIX})

find_package(SDL2 CONFIG REQUIRED)
# SDL2_image decodes PNG and JPEG with its built-in stb_image: its package
# file still asks for libpng and libjpeg, which it does not use.
foreach(_unused JPEG::JPEG PNG::PNG)
  if(NOT TARGET ${_unused})
    add_library(${_unused} INTERFACE IMPORTED)
  endif()
endforeach()
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(pugixml CONFIG REQUIRED)

# Header-only libraries of the desktop system, each from a folder of its own
# (never /usr/include itself: its C library headers are not the wasm ones).
set(NIMBRAX_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${NIMBRAX_HOST_HEADERS})
file(CREATE_LINK /usr/include/nlohmann ${NIMBRAX_HOST_HEADERS}/nlohmann SYMBOLIC)
set(STB_INCLUDE_DIR /usr/include/stb)
set(NIMBRAX_MAINFRAME_TTF /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf CACHE FILEPATH "")

set(NIMBRAX_GEN_DIR ${NIMBRAX_HOST_BUILD}/gen)
set(NIMBRAX_APP_DIR ${NIMBRAX_HOST_BUILD}/assets)
set(NIMBRAX_HAVE_ART ON)
set(NIMBRAX_HAVE_SOUND ON)

function(nimbrax_code_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# Engine (with the web back ends in place of the desktop-only ones), its
# resources and the game, as the desktop defines them.
add_subdirectory(engine)
add_subdirectory(src)

# The page: page.js + page.wasm + page.data (the application files under
# /assets, the resources under /res), and our own index.html.
file(MAKE_DIRECTORY ${NIMBRAX_PAGE_DIR})
add_executable(nimbrax_page ${CMAKE_SOURCE_DIR}/src/Program.cpp)
target_link_libraries(nimbrax_page PRIVATE nimbrax_game nimbrax_resources)
set_target_properties(nimbrax_page PROPERTIES OUTPUT_NAME page SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${NIMBRAX_PAGE_DIR})
set(_exports _main,_malloc,_free,_nbx_drive,_nbx_state,_nbx_frame_index,_nbx_visibility)
target_link_options(nimbrax_page PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  -sEXPORTED_FUNCTIONS=${_exports} -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS
  # What SDL's audio calls from its inline scripts (a file: "$" names survive no shell).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web-library-funcs.txt
  "SHELL:--preload-file ${NIMBRAX_APP_DIR}@/assets" "SHELL:--preload-file ${NIMBRAX_RESOURCE_FILES}@/res")
# The data package changes with any application file.
file(GLOB_RECURSE _app_files CONFIGURE_DEPENDS ${NIMBRAX_APP_DIR}/*)
set_property(TARGET nimbrax_page APPEND PROPERTY LINK_DEPENDS ${NIMBRAX_RESOURCE_STAMP} ${_app_files})
add_custom_command(TARGET nimbrax_page POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html ${NIMBRAX_PAGE_DIR}/index.html)
