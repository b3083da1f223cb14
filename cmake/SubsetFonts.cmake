# cmake -DHB_SUBSET=... -DFONT_DIRS=<folders> -DTEXTS=<languages.csv> -DTO=<folder> -P SubsetFonts.cmake
# Cuts the font chain down to the characters the game can show: every cell of the language
# table plus printable ASCII, Latin-1 and general punctuation (numbers, prices and the game's
# own fixed texts). The CJK collection alone is 19 MB; its cut is a few hundred KB.
set(fonts
  "NotoSans-Regular.ttf"
  "NotoSansDevanagari-Regular.ttf"
  "NotoSansThai-Regular.ttf"
  "NotoSansCJK-Regular.ttc")
set(unicodes "20-7E,A0-FF,2000-206F,20AC,2190-21FF,25A0-25FF")
file(MAKE_DIRECTORY ${TO})
foreach(name IN LISTS fonts)
  set(found "")
  foreach(dir IN LISTS FONT_DIRS)
    file(GLOB_RECURSE hits ${dir}/*/${name})
    if(hits)
      list(GET hits 0 found)
      break()
    endif()
  endforeach()
  if(NOT found)
    message(WARNING "Font ${name} not found in ${FONT_DIRS}; the page goes without it")
    continue()
  endif()
  execute_process(COMMAND ${HB_SUBSET} --face-index=0 --text-file=${TEXTS} --unicodes=${unicodes}
                          --output-file=${TO}/${name} ${found}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "hb-subset failed on ${found}")
  endif()
endforeach()
