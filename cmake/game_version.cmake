# Writes OUT with the game's version: the project version and, in a git checkout, the commit built.
# Run at every build; the file only changes (and only then rebuilds what includes it) when the
# version does.
set(version "${PROJECT_VERSION}")
execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(NOT failed AND commit)
  string(APPEND version "+${commit}")
endif()
file(WRITE "${OUT}.new" "#pragma once\n#define SLIDE_GAME_VERSION \"${version}\"\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
