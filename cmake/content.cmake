# The content build: each step of rampart-bake turns a part of content/ into what the game reads, and records what it
# wrote; the record of every file they wrote comes last. Set CONTENT_SOURCE, CONTENT_OUTPUT and CONTENT_WORK, and have
# the targets rampart-bake and rampart-check, before including this. A step that makes what the game reads by its own
# rules has it checked by rampart-check, the game's own reading, before it takes the place of anything: a mistake in
# content/ fails the build and leaves the baked content as it was. The checker is not a dependency of the files,
# since a change to the game's code is no change to the content: the whole check after the bake looks at that.
add_custom_target(content ALL)

# First, at every build, the output is compared with what the steps recorded, and the mark of each step whose files
# were changed or removed since is touched, so that the step runs again. Its output is never made, so that it always
# runs; the marks are byproducts, which Ninja looks at again once it has run, so a step runs only when its mark changed.
set(CONTENT_STEPS files models sounds fonts pictures templates)
list(TRANSFORM CONTENT_STEPS REPLACE "(.+)" "${CONTENT_WORK}/\\1.stale" OUTPUT_VARIABLE marks)
add_custom_command(
  OUTPUT ${CONTENT_WORK}/compare.never-made
  BYPRODUCTS ${marks} ${CONTENT_WORK}/record.stale
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:rampart-bake> compare ${CONTENT_SOURCE} ${CONTENT_OUTPUT} ${CONTENT_WORK}
  DEPENDS rampart-bake
  COMMENT "Comparing the baked content with what the bake wrote")

# bake_step(<name> READS <pattern under content/>... [AFTER <step>...] [CHECK <part>])
function(bake_step name)
  cmake_parse_arguments(PARSE_ARGV 1 STEP "" "CHECK" "READS;AFTER")
  list(TRANSFORM STEP_READS PREPEND ${CONTENT_SOURCE}/)
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${STEP_READS})
  # The list changes when a file is removed, which no time stamp would show.
  file(CONFIGURE OUTPUT ${CONTENT_WORK}/${name}.inputs CONTENT "${inputs}")
  list(TRANSFORM STEP_AFTER REPLACE "(.+)" "${CONTENT_WORK}/\\1.done" OUTPUT_VARIABLE earlier)
  set(check "")
  if(STEP_CHECK)
    set(check --check $<TARGET_FILE:rampart-check> ${STEP_CHECK})
  endif()
  # The step writes its mark of being done itself, whatever stands in its place.
  add_custom_command(
    OUTPUT ${CONTENT_WORK}/${name}.done
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:rampart-bake> ${name} ${CONTENT_SOURCE} ${CONTENT_OUTPUT} ${CONTENT_WORK} ${check}
    DEPENDS rampart-bake ${inputs} ${earlier} ${CONTENT_WORK}/${name}.inputs ${CONTENT_WORK}/${name}.stale
    COMMENT "Baking ${name}")
  target_sources(content PRIVATE ${CONTENT_WORK}/${name}.done)
endfunction()

bake_step(files READS tables/* shaders/* streaming/* settings.json CHECK files)
bake_step(models READS models/*)
bake_step(sounds READS sounds/*.yaml)
bake_step(fonts READS fonts.yaml)
# The templates name pictures: the pictures are checked with the templates as they will be baked.
bake_step(pictures READS pictures/*.svg AFTER models CHECK documents)
# The templates are checked against the pictures they name, so they come after them.
bake_step(templates READS templates/*.yaml scenes/*.yaml animations/*.yaml theme.yaml AFTER models pictures
          CHECK documents)

# The record is made again whenever any step has run, so that it holds what the last build wrote, and when it is not
# what the steps recorded (engine::kContentRecordFile names it for the game). It joins the steps' own records, so a
# file changed by hand is never recorded as good.
get_target_property(steps content SOURCES)
# The record itself is no output that Ninja knows of: Ninja cannot stand a link that loops where an output belongs, and
# the comparison above has the record made again whenever it is not what the steps recorded.
add_custom_command(
  OUTPUT ${CONTENT_WORK}/record.done
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:rampart-bake> record ${CONTENT_SOURCE} ${CONTENT_OUTPUT} ${CONTENT_WORK}
  DEPENDS rampart-bake ${steps} ${CONTENT_WORK}/record.stale
  COMMENT "Recording the baked content")
target_sources(content PRIVATE ${CONTENT_WORK}/record.done)
# Only after the record is given its inputs, which must not include a file that is never made.
target_sources(content PRIVATE ${CONTENT_WORK}/compare.never-made)
