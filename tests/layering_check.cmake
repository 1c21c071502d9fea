# The layers include only what lies under them. Each row: a folder and the folders its sources
# (headers, sources, inline parts) may not include from. Run by ctest as
#   cmake -DSOURCE_DIR=<tree> -P tests/layering_check.cmake
set(game core|stations|kitchen|hub|rewards|shop|ads|app)
set(rows
  "engine:platform|sdk|${game}"
  "platform:sdk|${game}"
  "sdk:${game}"
  "sample:${game}"
  "server:${game}"
  "tests/sdk:${game}"
  "tests/server:${game}")

set(faults "")
foreach(row IN LISTS rows)
  string(REPLACE ":" ";" parts "${row}")
  list(GET parts 0 folder)
  list(GET parts 1 alternatives)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.inl)
  foreach(f IN LISTS files)
    file(STRINGS ${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](tests/)?(${alternatives})/")
    foreach(hit IN LISTS hits)
      file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
      string(STRIP "${hit}" hit)
      string(APPEND faults "  ${rel}: ${hit}\n")
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "includes from a layer above:\n${faults}")
endif()
