# What a desktop needs to list a program in its menus and open files with it: the .desktop entry,
# the AppStream metainfo, the icon as SVG and in PNG sizes of the hicolor theme, and the man page.
# A program's folder holds <id>.desktop, <id>.metainfo.xml.in, <id>.svg and <program>.1.
include(GNUInstallDirs)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GZIP gzip REQUIRED)

set(SCREENSHOT_BASE_URL "https://example.org/gameinieditors/screenshots"
    CACHE STRING "Web folder where docs/screenshots is published; the metainfo files name their screenshots there")
set(DESKTOP_ICON_SIZES 16 24 32 48 64 128 256)

# Builds the PNG icons and the compressed man page of `program` (target `<program>_desktop`, added to
# `all`) and installs every desktop file of it.
function(install_desktop_files program id)
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/${program})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${program})
  set(svg ${source}/${id}.svg)
  set(outputs)
  foreach(size ${DESKTOP_ICON_SIZES})
    set(png ${out}/icons/${size}x${size}/${id}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/icons/${size}x${size}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${svg}
      DEPENDS ${svg} VERBATIM)
    list(APPEND outputs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  # -n keeps the time stamp out, so the same page gives the same bytes.
  set(man ${out}/${program}.1.gz)
  add_custom_command(OUTPUT ${man}
    COMMAND ${GZIP} -9n -c ${source}/${program}.1 > ${man}
    DEPENDS ${source}/${program}.1 VERBATIM)
  list(APPEND outputs ${man})
  add_custom_target(${program}_desktop ALL DEPENDS ${outputs})

  configure_file(${source}/${id}.metainfo.xml.in ${out}/${id}.metainfo.xml @ONLY)
  install(FILES ${source}/${id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${out}/${id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
