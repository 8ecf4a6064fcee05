# SPDX-License-Identifier: MIT
# Where the program finds its read-only data (assets/) in a build tree and
# after `cmake --install`, and the install rule for that data.
#
# A build tree gets a link "assets" to the sources' folder, so a program or
# test built anywhere (`cmake -B /elsewhere`) finds it at or above its own
# folder. An installed program finds it at <prefix>/share/velmara3d/assets,
# which it reaches from <prefix>/bin by VELMARA_ASSETS_FROM_BINDIR.
include(GNUInstallDirs)
set(VELMARA_ASSETS_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/velmara3d/assets)
file(RELATIVE_PATH VELMARA_ASSETS_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${VELMARA_ASSETS_INSTALL_DIR})

if(NOT CMAKE_BINARY_DIR STREQUAL CMAKE_SOURCE_DIR)
  set(_velmara_assets_link ${CMAKE_BINARY_DIR}/assets)
  if(IS_SYMLINK ${_velmara_assets_link} OR NOT EXISTS ${_velmara_assets_link})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${_velmara_assets_link} SYMBOLIC)
  endif()
endif()

# The generator of the synthesized sounds stays in the sources.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${VELMARA_ASSETS_INSTALL_DIR}
        PATTERN "*.py" EXCLUDE)
