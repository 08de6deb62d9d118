# The compiled-in resources: name = file. Committed sources come from assets/,
# generated ones from the asset tools' output (${NIMBRAX_GEN_DIR}/embed).
find_file(NIMBRAX_MAINFRAME_TTF Comfortaa-Bold.ttf
  PATHS /usr/share/fonts/truetype/comfortaa REQUIRED NO_DEFAULT_PATH)

set(_res "MainFrame=${NIMBRAX_MAINFRAME_TTF}")
set(_deps "${NIMBRAX_MAINFRAME_TTF}")

macro(_nimbrax_res name path)
  list(APPEND _res "${name}=${path}")
  list(APPEND _deps "${path}")
endmacro()

foreach(n RANGE 1 70)
  foreach(kind Lvl LvlStg)
    set(_f ${CMAKE_SOURCE_DIR}/assets/levels/${kind}${n}.xml)
    if(EXISTS ${_f})
      _nimbrax_res(${kind}${n} ${_f})
    endif()
  endforeach()
endforeach()

set(_pdir ${CMAKE_SOURCE_DIR}/assets/particles)
foreach(pair FIREBALL_PEX=fireball.pex PADDLE_PEX=paddle.pex SHOUTING_STAR_PEX=shooting_star.pex
             SHOUTING_STAR_FIRE_PEX=shooting_star_fire.pex SPAWN_PEX=spawn.pex LASER_PARTICLE_XML=laser.pex)
  string(REPLACE "=" ";" pair ${pair})
  list(GET pair 0 _name)
  list(GET pair 1 _file)
  if(EXISTS ${_pdir}/${_file})
    _nimbrax_res(${_name} ${_pdir}/${_file})
  endif()
endforeach()

set(_e ${NIMBRAX_GEN_DIR}/embed)
if(NIMBRAX_HAVE_ART)
  # Written by the art tool (its stamp is a dependency below).
  foreach(pair MISC_XML=misc.xml MISC_PNG=misc.png
               preloaderBg=preloaderBg.png preloaderBar=preloaderBar.png
               font_btn.png=fonts/font_btn.png font_btn.xml=fonts/font_btn.xml
               gameGuiFont.png=fonts/gameGuiFont.png gameGuiFont.xml=fonts/gameGuiFont.xml
               shopNumFont.png=fonts/shopNumFont.png shopNumFont.xml=fonts/shopNumFont.xml)
    string(REPLACE "=" ";" pair ${pair})
    list(GET pair 0 _name)
    list(GET pair 1 _file)
    list(APPEND _res "${_name}=${_e}/${_file}")
  endforeach()
  list(APPEND _deps ${NIMBRAX_GEN_DIR}/art.stamp)
endif()
if(NIMBRAX_HAVE_SOUND)
  foreach(s Snd_wallHit Snd_plHit Snd_blckE Snd_ballFall Snd_laserShot Snd_bonus Snd_LifeBonus
            Snd_enCrash Snd_PlrCrash Snd_levelComplete Snd_gameOver Snd_buttonConfirm)
    list(APPEND _res "${s}=${_e}/sounds/${s}.ogg")
  endforeach()
  list(APPEND _res "SND_LOOP=${_e}/music/SND_LOOP.ogg")
  # The sound tool also draws the particle textures.
  foreach(pair FIREBALL_TEX=particles/fireball.png PADDLE_TEX=particles/paddle.png
               SPAWN_TEX=particles/spawn.png LASER_PARTICLE_IMG=particles/laser.png)
    string(REPLACE "=" ";" pair ${pair})
    list(GET pair 0 _name)
    list(GET pair 1 _file)
    list(APPEND _res "${_name}=${_e}/${_file}")
  endforeach()
  list(APPEND _deps ${NIMBRAX_GEN_DIR}/sound.stamp)
endif()

string(REPLACE ";" "\n" _res_text "${_res}")
set(_list ${CMAKE_BINARY_DIR}/resources.list)
file(WRITE ${_list}.in "${_res_text}\n")
configure_file(${_list}.in ${_list} COPYONLY)

set(_out ${CMAKE_BINARY_DIR}/resources)
file(MAKE_DIRECTORY ${_out})
if(EMSCRIPTEN)
  # The web page carries the files in its data package (see EmbedResources.cmake).
  add_custom_command(
    OUTPUT ${_out}/resources.cpp ${_out}/files.stamp
    COMMAND ${CMAKE_COMMAND} -DLIST=${_list} -DOUT_DIR=${_out} -DMODE=files -P ${CMAKE_SOURCE_DIR}/cmake/EmbedResources.cmake
    DEPENDS ${_list} ${_deps} ${CMAKE_SOURCE_DIR}/cmake/EmbedResources.cmake
    COMMENT "Packing resources for the web page")
  add_library(nimbrax_resources OBJECT ${_out}/resources.cpp)
  target_link_libraries(nimbrax_resources PRIVATE nimbrax_engine)
  # For the page's link (included from engine/, defined in the scope above).
  set(NIMBRAX_RESOURCE_FILES ${_out}/files PARENT_SCOPE)
  set(NIMBRAX_RESOURCE_STAMP ${_out}/files.stamp PARENT_SCOPE)
else()
  add_custom_command(
    OUTPUT ${_out}/resources.S ${_out}/resources.cpp
    COMMAND ${CMAKE_COMMAND} -DLIST=${_list} -DOUT_DIR=${_out} -P ${CMAKE_SOURCE_DIR}/cmake/EmbedResources.cmake
    DEPENDS ${_list} ${_deps} ${CMAKE_SOURCE_DIR}/cmake/EmbedResources.cmake
    COMMENT "Embedding resources")
  set_source_files_properties(${_out}/resources.S PROPERTIES OBJECT_DEPENDS "${_deps}")
  add_library(nimbrax_resources OBJECT ${_out}/resources.S ${_out}/resources.cpp)
  target_link_libraries(nimbrax_resources PRIVATE nimbrax_engine)
  foreach(t nimbrax_art nimbrax_sound)
    if(TARGET ${t})
      add_dependencies(nimbrax_resources ${t})
    endif()
  endforeach()
endif()
