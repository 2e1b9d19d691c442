# Helpers that keep each folder's CMakeLists.txt short.

# velmoras_add_library(<name> [DIR <folder>] [EXCLUDE <folder>...] [DEPENDS <targets>...])
# A static library made of every .cpp/.h below <folder> (default: the calling folder), qml/ and
# the EXCLUDE subfolders left out.
function(velmoras_add_library name)
  cmake_parse_arguments(ARG "" "DIR" "EXCLUDE;DEPENDS" ${ARGN})
  set(root "${CMAKE_CURRENT_SOURCE_DIR}")
  if(ARG_DIR)
    set(root "${root}/${ARG_DIR}")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${root}/*.cpp" "${root}/*.h")
  list(FILTER sources EXCLUDE REGEX "/qml/")
  foreach(folder IN LISTS ARG_EXCLUDE)
    set(kept "")
    foreach(source IN LISTS sources)
      string(FIND "${source}" "${root}/${folder}/" at)
      if(NOT at EQUAL 0)
        list(APPEND kept "${source}")
      endif()
    endforeach()
    set(sources ${kept})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC velmoras_options ${ARG_DEPENDS})
  velmoras_track_sources_for_moc(${name} ${sources})
endfunction()

# An incremental build does not run moc again for a target when a file appears in its glob:
# moc's stamp only depends on the headers it saw before, so a new QObject header is never
# compiled and linking fails. Keep the target's file list in the build folder and drop the stamp
# whenever the list changes, so the next build runs moc for the target again.
function(velmoras_track_sources_for_moc target)
  list(SORT ARGN)
  string(REPLACE ";" "\n" listing "${ARGN}")
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt")
  set(previous "")
  if(EXISTS "${list_file}")
    file(READ "${list_file}" previous)
  endif()
  if(NOT previous STREQUAL "${listing}")
    file(WRITE "${list_file}" "${listing}")
    file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
  endif()
endfunction()

# velmoras_add_feature(<name> [<dependencies>...] [ENGINE_LIBRARY] [QML_URI <uri>])
# One tool's folder: the library velmoras_<name> (its engine and model, on the core) and, when the
# folder has a qml/ subfolder, its screens as the QML module Velmoras.<Name>, built on the kit's
# module Velmoras.Kit (the only other module its screens import). The application layer links
# every feature library; the shell imports every feature module.
# ENGINE_LIBRARY: the folder's engine/ is a library of its own, velmoras_<name>_engine, on the core
# and the dependencies alone, which velmoras_<name> links. A program that only runs the engine
# (a job's tool process) links that one and loads none of the screens' Qt Quick and QML libraries.
function(velmoras_add_feature name)
  cmake_parse_arguments(ARG "ENGINE_LIBRARY" "QML_URI" "" ${ARGN})
  set(target velmoras_${name})
  if(ARG_ENGINE_LIBRARY)
    velmoras_add_library(${target}_engine DIR engine DEPENDS velmoras_core ${ARG_UNPARSED_ARGUMENTS})
    velmoras_add_library(${target} EXCLUDE engine DEPENDS ${target}_engine)
  else()
    velmoras_add_library(${target} DEPENDS velmoras_core ${ARG_UNPARSED_ARGUMENTS})
  endif()
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/qml")
    if(NOT ARG_QML_URI)
      string(SUBSTRING "${name}" 0 1 first)
      string(TOUPPER "${first}" first)
      string(SUBSTRING "${name}" 1 -1 rest)
      set(ARG_QML_URI "Velmoras.${first}${rest}")
    endif()
    target_link_libraries(${target} PUBLIC Qt6::Qml Qt6::Quick velmoras_kit)
    velmoras_add_qml(${target} URI "${ARG_QML_URI}" DEPENDENCIES Velmoras.Kit)
    set_property(GLOBAL APPEND PROPERTY VELMORAS_FEATURE_QML_URIS "${ARG_QML_URI}")
  endif()
  set_property(GLOBAL APPEND PROPERTY VELMORAS_FEATURE_LIBRARIES ${target})
endfunction()

# velmoras_add_qml(<target> URI <uri> [DIR <folder>] [DEPENDENCIES <uri>...])
# Adds every .qml file of <folder> (default: qml/) as the QML module <uri> on <target>.
# DEPENDENCIES names the modules its files import (written as "depends" lines in its qmldir), so
# the QML tools and the build resolve those modules first; the layers allow the kit below a
# feature, and the kit and every feature below the shell (scripts/check-qml-imports checks it).
# The module's plugin target is <target>plugin; velmoras_qml_plugins collects them for the
# executable and the tests.
function(velmoras_add_qml target)
  cmake_parse_arguments(ARG "" "URI;DIR" "DEPENDENCIES" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR qml)
  endif()
  file(GLOB qml_files CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
    "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.qml" "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.js")
  file(GLOB asset_files CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
    "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/icons/*.svg" "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/images/*")
  set(singletons "")
  foreach(f IN LISTS qml_files)
    file(STRINGS "${CMAKE_CURRENT_SOURCE_DIR}/${f}" is_singleton REGEX "^pragma Singleton")
    if(is_singleton)
      set_source_files_properties(${f} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
    endif()
    get_filename_component(base "${f}" NAME)
    set_source_files_properties(${f} PROPERTIES QT_RESOURCE_ALIAS "${base}")
  endforeach()
  string(REPLACE "." "/" uri_path "${ARG_URI}")
  set(dependencies "")
  if(ARG_DEPENDENCIES)
    set(dependencies DEPENDENCIES ${ARG_DEPENDENCIES})
  endif()
  qt_add_qml_module(${target}
    URI ${ARG_URI}
    VERSION 1.0
    RESOURCE_PREFIX /qt/qml
    QML_FILES ${qml_files}
    RESOURCES ${asset_files}
    CLASS_NAME ${target}QmlPlugin
    ${dependencies}
    OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/qml/${uri_path}")
  set_property(GLOBAL APPEND PROPERTY VELMORAS_QML_PLUGINS ${target}plugin)
  set_property(GLOBAL APPEND PROPERTY VELMORAS_QML_PLUGIN_CLASSES ${target}QmlPlugin)
endfunction()

# After every folder is added: one object library that imports every static QML plugin, linked by
# the executable and the tests so that "import Velmoras.Ui", the kit and the feature modules resolve.
function(velmoras_finish_qml_imports)
  get_property(plugins GLOBAL PROPERTY VELMORAS_QML_PLUGINS)
  get_property(classes GLOBAL PROPERTY VELMORAS_QML_PLUGIN_CLASSES)
  set(content "// Generated: imports the static QML modules of Velmoras.\n#include <QtQml/qqmlextensionplugin.h>\n")
  foreach(c IN LISTS classes)
    string(APPEND content "Q_IMPORT_QML_PLUGIN(${c})\n")
  endforeach()
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/generated/VelmorasQmlImports.cpp" CONTENT "${content}")
  add_library(velmoras_qml_imports OBJECT "${CMAKE_BINARY_DIR}/generated/VelmorasQmlImports.cpp")
  target_link_libraries(velmoras_qml_imports PUBLIC Qt6::Qml ${plugins})
endfunction()
