# The product version lives in project() of the top CMakeLists.txt; from it
# come vigil_version.h (for resource scripts and code), the programs'
# manifest and the installer's version.
#
# vigil_add_version(<target> FILENAME <file> DESCRIPTION <text>
#                   [PRODUCT <name>] [MANIFEST])
#   Adds a VERSIONINFO resource to a Windows executable or DLL; MANIFEST adds
#   the application manifest as well (RT_MANIFEST 1, for programs only).
set(VIGIL_GENERATED_INCLUDE ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/vigil_version.h.in
  ${VIGIL_GENERATED_INCLUDE}/vigil_version.h @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/app.manifest.in
  ${VIGIL_GENERATED_INCLUDE}/app.manifest @ONLY)
set(VIGIL_VERSION_RC_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/version.rc.in)

function(vigil_add_version target)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(VR "MANIFEST" "FILENAME;DESCRIPTION;PRODUCT" "" ${ARGN})
  if(NOT VR_FILENAME OR NOT VR_DESCRIPTION)
    message(FATAL_ERROR "vigil_add_version(${target}): FILENAME and DESCRIPTION are required")
  endif()
  if(NOT VR_PRODUCT)
    set(VR_PRODUCT "Orvanel Software Monitor")
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(VR_FILETYPE VFT_APP)
  else()
    set(VR_FILETYPE VFT_DLL)
  endif()
  get_filename_component(VR_INTERNAL ${VR_FILENAME} NAME_WE)
  set(VR_MANIFEST_LINE "")
  if(VR_MANIFEST)
    # 1 = CREATEPROCESS_MANIFEST_RESOURCE_ID, 24 = RT_MANIFEST
    set(VR_MANIFEST_LINE "1 24 \"${VIGIL_GENERATED_INCLUDE}/app.manifest\"")
  endif()
  set(rc ${VIGIL_GENERATED_INCLUDE}/${target}_version.rc)
  configure_file(${VIGIL_VERSION_RC_TEMPLATE} ${rc} @ONLY)
  set_source_files_properties(${rc} TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS
    "${VIGIL_GENERATED_INCLUDE}/vigil_version.h;${VIGIL_GENERATED_INCLUDE}/app.manifest")
  target_sources(${target} PRIVATE ${rc})
  target_include_directories(${target} PRIVATE ${VIGIL_GENERATED_INCLUDE})
endfunction()
