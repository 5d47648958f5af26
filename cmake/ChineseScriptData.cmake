# The files of the Simplified/Traditional conversions: the project's own OpenCC configurations
# (platform/opencc) and the dictionaries they name, taken from the folder scripts/setup.sh fills.
# Both are copied into one folder of the build tree, which the programs read when they run from the
# build tree, and installed under the data folder, which they read when installed.
include(GNUInstallDirs)

set(CHINESE_SCRIPT_DICTIONARY_DIR /usr/local/share/chinese-dictionaries/opencc-1.4.2
    CACHE PATH "Folder holding the OpenCC dictionaries (.ocd2) the conversions name; scripts/setup.sh fills it")
set(CHINESE_SCRIPT_BUILD_FOLDER ${CMAKE_BINARY_DIR}/share/opencc)
set(CHINESE_SCRIPT_INSTALL_FOLDER ${CMAKE_INSTALL_DATADIR}/gameinieditors/opencc)

get_filename_component(_chinese_script_configs ${CMAKE_CURRENT_LIST_DIR}/../platform/opencc ABSOLUTE)
file(GLOB _configs ${_chinese_script_configs}/*.json)
set(_dictionaries)
foreach(config ${_configs})
  file(READ ${config} content)
  string(REGEX MATCHALL "\"file\"[ \t\r\n]*:[ \t\r\n]*\"[^\"]+\"" entries "${content}")
  foreach(entry ${entries})
    string(REGEX REPLACE ".*\"([^\"]+)\"$" "\\1" name "${entry}")
    list(APPEND _dictionaries ${name})
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${config})
endforeach()
list(REMOVE_DUPLICATES _dictionaries)

set(_missing)
foreach(name ${_dictionaries})
  if(NOT EXISTS ${CHINESE_SCRIPT_DICTIONARY_DIR}/${name})
    list(APPEND _missing ${name})
  endif()
endforeach()
if(_missing)
  list(JOIN _missing ", " _missing)
  message(FATAL_ERROR "The Chinese conversion dictionaries ${_missing} are missing from "
                      "CHINESE_SCRIPT_DICTIONARY_DIR (${CHINESE_SCRIPT_DICTIONARY_DIR}). "
                      "Run scripts/setup.sh, or set CHINESE_SCRIPT_DICTIONARY_DIR to a folder holding them.")
endif()

set(_chinese_script_files)
foreach(config ${_configs})
  get_filename_component(name ${config} NAME)
  configure_file(${config} ${CHINESE_SCRIPT_BUILD_FOLDER}/${name} COPYONLY)
  list(APPEND _chinese_script_files ${CHINESE_SCRIPT_BUILD_FOLDER}/${name})
endforeach()
# The dictionaries' licence travels with them when the folder has it.
set(_copied ${_dictionaries})
if(EXISTS ${CHINESE_SCRIPT_DICTIONARY_DIR}/LICENSE)
  list(APPEND _copied LICENSE)
endif()
foreach(name ${_copied})
  configure_file(${CHINESE_SCRIPT_DICTIONARY_DIR}/${name} ${CHINESE_SCRIPT_BUILD_FOLDER}/${name} COPYONLY)
  list(APPEND _chinese_script_files ${CHINESE_SCRIPT_BUILD_FOLDER}/${name})
endforeach()
install(FILES ${_chinese_script_files} DESTINATION ${CHINESE_SCRIPT_INSTALL_FOLDER})

# Tells `target`'s platform sources where the files are: the installed folder relative to the
# executable's, and the build tree's folder.
function(use_chinese_script_data target)
  file(RELATIVE_PATH installed ${CMAKE_INSTALL_FULL_BINDIR}
       ${CMAKE_INSTALL_FULL_DATADIR}/gameinieditors/opencc)
  target_compile_definitions(${target} PRIVATE
    CHINESE_SCRIPT_INSTALLED_FOLDER="${installed}"
    CHINESE_SCRIPT_BUILD_FOLDER="${CHINESE_SCRIPT_BUILD_FOLDER}")
endfunction()
