# cmake -DOGGENC=... -DFROM=<folder of WAV files> -DTO=<folder> -P EncodeOgg.cmake
# Encodes every WAV below FROM as Ogg Vorbis below TO, keeping the relative paths. Music is
# most of the page's weight; quality 2 (about 96 kbit/s) keeps the synthesised tracks clean.
file(GLOB_RECURSE wavs RELATIVE ${FROM} ${FROM}/*.wav)
if(NOT wavs)
  message(FATAL_ERROR "No sounds to encode in ${FROM}")
endif()
foreach(rel IN LISTS wavs)
  string(REGEX REPLACE "\\.wav$" ".ogg" out ${rel})
  get_filename_component(dir ${TO}/${out} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  execute_process(COMMAND ${OGGENC} --quiet -q 2 -o ${TO}/${out} ${FROM}/${rel}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "oggenc failed on ${rel}")
  endif()
endforeach()
