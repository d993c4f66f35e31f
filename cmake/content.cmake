# The content build: each step of rampart-bake turns a part of content/ into what the game reads, and the record of
# every file they wrote comes last. Set CONTENT_SOURCE, CONTENT_OUTPUT and CONTENT_WORK, and have a target
# rampart-bake, before including this.
add_custom_target(content ALL)

# bake_step(<name> READS <pattern under content/>... [AFTER <step>...])
function(bake_step name)
  cmake_parse_arguments(PARSE_ARGV 1 STEP "" "" "READS;AFTER")
  list(TRANSFORM STEP_READS PREPEND ${CONTENT_SOURCE}/)
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${STEP_READS})
  # The list changes when a file is removed, which no time stamp would show.
  file(CONFIGURE OUTPUT ${CONTENT_WORK}/${name}.inputs CONTENT "${inputs}")
  list(TRANSFORM STEP_AFTER REPLACE "(.+)" "${CONTENT_WORK}/\\1.done" OUTPUT_VARIABLE earlier)
  add_custom_command(
    OUTPUT ${CONTENT_WORK}/${name}.done
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:rampart-bake> ${name} ${CONTENT_SOURCE} ${CONTENT_OUTPUT} ${CONTENT_WORK}
    COMMAND ${CMAKE_COMMAND} -E touch ${CONTENT_WORK}/${name}.done
    DEPENDS rampart-bake ${inputs} ${earlier} ${CONTENT_WORK}/${name}.inputs
    COMMENT "Baking ${name}")
  target_sources(content PRIVATE ${CONTENT_WORK}/${name}.done)
endfunction()

bake_step(files READS tables/* shaders/* streaming/* settings.json)
bake_step(models READS models/*)
bake_step(sounds READS sounds/*.yaml)
bake_step(fonts READS fonts.yaml)
bake_step(pictures READS pictures/*.svg AFTER models)
bake_step(templates READS templates/*.yaml scenes/*.yaml animations/*.yaml theme.yaml AFTER models)

# The record is made again whenever any step has run, so that it holds what the last build wrote, and when it is gone
# (engine::kContentRecordFile names it for the game).
get_target_property(steps content SOURCES)
add_custom_command(
  OUTPUT ${CONTENT_WORK}/record.done ${CONTENT_OUTPUT}/content.record
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:rampart-bake> record ${CONTENT_SOURCE} ${CONTENT_OUTPUT} ${CONTENT_WORK}
  COMMAND ${CMAKE_COMMAND} -E touch ${CONTENT_WORK}/record.done
  DEPENDS rampart-bake ${steps}
  COMMENT "Recording the baked content")
target_sources(content PRIVATE ${CONTENT_WORK}/record.done)
