# Runs GENERATOR to fill FOLDER, unless the files there were made by the very same program.
# Any change to the game relinks the generator, but few change a byte of it.

set(files "${FOLDER}/keldran.hog" "${FOLDER}/keldran.pig")
set(stamp "${GENERATOR}.sha256")

file(SHA256 "${GENERATOR}" generator_hash)
if(EXISTS "${stamp}" AND EXISTS "${FOLDER}/keldran.hog" AND EXISTS "${FOLDER}/keldran.pig")
    file(READ "${stamp}" last_hash)
    if(last_hash STREQUAL generator_hash)
        file(TOUCH ${files})
        return()
    endif()
endif()

file(REMOVE "${stamp}")
execute_process(COMMAND "${GENERATOR}" "${FOLDER}" COMMAND_ERROR_IS_FATAL ANY)
file(WRITE "${stamp}" "${generator_hash}")
