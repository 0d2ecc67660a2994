# `cmake --install`: the binary, its data, and what a desktop needs to list and launch it, in
# the usual places under the prefix. The binary finds <prefix>/share/wordheap from its own path,
# so the prefix is free (see game/content/DataFolder.h).
include(GNUInstallDirs)

set(WH_APP_ID org.wordheap.Wordheap)
set(WH_ICON_SIZES 16 22 24 32 48 64 128 256 512)

# The icons are painted by the game's own art code at build time, one picture per size, and
# the same shapes written as the scalable SVG.
add_executable(wordheap-icon ${CMAKE_SOURCE_DIR}/packaging/IconTool.cpp)
target_link_libraries(wordheap-icon PRIVATE wh_game)
set(WH_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(WH_ICON_FILES)
foreach(n ${WH_ICON_SIZES})
  list(APPEND WH_ICON_FILES ${WH_ICON_DIR}/${n}x${n}/apps/${WH_APP_ID}.png)
endforeach()
list(APPEND WH_ICON_FILES ${WH_ICON_DIR}/scalable/apps/${WH_APP_ID}.svg)
add_custom_command(OUTPUT ${WH_ICON_FILES}
  COMMAND wordheap-icon ${WH_ICON_DIR} ${WH_ICON_SIZES}
  DEPENDS wordheap-icon
  COMMENT "Painting the desktop icon")
add_custom_target(wordheap-icons ALL DEPENDS ${WH_ICON_FILES})

configure_file(${CMAKE_SOURCE_DIR}/packaging/${WH_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${WH_APP_ID}.metainfo.xml @ONLY)

install(TARGETS wordheap RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/wordheap
  FILES_MATCHING PATTERN "*.json")
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${WH_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${WH_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${WH_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
