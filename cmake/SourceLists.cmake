# The library's one source list. The Linux build (engine/, Classes/) and the Android build
# (proj.android/jni/CMakeLists.txt) both read it, so the two cannot drift. An area is a set of
# folders globbed for .cpp files: a file added to an area's folder is in both builds without an
# edit here. Only files that belong to one platform, and the folders of new areas, are named here.

get_filename_component(QG_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

# The engine layer: every .cpp under engine/.
set(QG_ENGINE_FOLDERS engine)

# The game library, one static library per area on Linux (one area's work in progress does not
# stop another's build); the Android build compiles them all into the one shared library.
set(QG_GAME_AREAS game_app game_data game_net game_ui game_scenes)
set(QG_GAME_AREA_game_app Classes/app)
set(QG_GAME_AREA_game_data Classes/data Classes/gameComponet/resourceManager)
set(QG_GAME_AREA_game_net Classes/net Classes/service)
set(QG_GAME_AREA_game_ui Classes/gameComponet/ui Classes/gameComponet/sprite Classes/gameComponet/effect)
set(QG_GAME_AREA_game_scenes Classes/scenes Classes/teach)

# The JNI start glue and native event entry (top level of the folder only): part of the shared
# library `qrtvgame` on both platforms, since a JVM loads it here too.
set(QG_JNI_GLUE_FOLDER proj.android/jni)

# Back ends for the desktop only: the Secret Service (libsecret) and SDL2_mixer.
set(QG_LINUX_ONLY_SOURCES
  engine/platform/CredentialStore.cpp
  engine/platform/SdlMixerAudioBackend.cpp)
# Their phone counterparts, added to the engine on Android.
set(QG_ANDROID_ONLY_FOLDER proj.android/jni/platform)

# qg_list_sources(OUT PLATFORM AREA): absolute, sorted paths of one area's sources for PLATFORM
# (linux or android). AREA is engine, jni or one of QG_GAME_AREAS.
function(qg_list_sources out platform area)
  if(NOT platform MATCHES "^(linux|android)$")
    message(FATAL_ERROR "qg_list_sources: unknown platform '${platform}'")
  endif()
  set(found)
  if(area STREQUAL "engine")
    foreach(dir ${QG_ENGINE_FOLDERS})
      file(GLOB_RECURSE part CONFIGURE_DEPENDS ${QG_SOURCE_ROOT}/${dir}/*.cpp)
      list(APPEND found ${part})
    endforeach()
    foreach(f ${QG_LINUX_ONLY_SOURCES})
      if(NOT EXISTS ${QG_SOURCE_ROOT}/${f})
        message(FATAL_ERROR "cmake/SourceLists.cmake names ${f}, which does not exist")
      endif()
      if(platform STREQUAL "android")
        list(REMOVE_ITEM found ${QG_SOURCE_ROOT}/${f})
      endif()
    endforeach()
    if(platform STREQUAL "android")
      file(GLOB part CONFIGURE_DEPENDS ${QG_SOURCE_ROOT}/${QG_ANDROID_ONLY_FOLDER}/*.cpp)
      list(APPEND found ${part})
    endif()
  elseif(area STREQUAL "jni")
    file(GLOB found CONFIGURE_DEPENDS ${QG_SOURCE_ROOT}/${QG_JNI_GLUE_FOLDER}/*.cpp)
  elseif(area IN_LIST QG_GAME_AREAS)
    foreach(dir ${QG_GAME_AREA_${area}})
      file(GLOB_RECURSE part CONFIGURE_DEPENDS ${QG_SOURCE_ROOT}/${dir}/*.cpp)
      list(APPEND found ${part})
    endforeach()
  else()
    message(FATAL_ERROR "qg_list_sources: unknown area '${area}'")
  endif()
  list(SORT found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()
