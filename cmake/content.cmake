# The content build: each step of rampart-bake turns a part of content/ into what the game reads, in a stage of its
# own under the work folder. Set CONTENT_SOURCE, CONTENT_OUTPUT and CONTENT_WORK, and have the targets rampart-bake and
# rampart-check, before including this. The last step has rampart-check, the game's own reading, check the whole
# content as it will stand, and only when it passes puts the stages in their place and writes the record of every file
# they wrote: a mistake in content/ fails the build and leaves every baked byte and the record as they were. The
# checker is no dependency of the steps, since a change to the game's code is no change to the content, but it is of
# the last step, so that the content is checked again by the game as it now reads it.
add_custom_target(content ALL)

# First, at every build, the bytes of every file that each step reads, and of every file it wrote, are compared with
# what the step recorded, and the mark of each step for which any differ is touched, so that the step runs again: what
# the steps read is known by its bytes, whatever the files' times say, and rampart-bake alone knows which files each
# step reads. The comparison's output is never made, so that it always runs; the marks are byproducts, which Ninja looks
# at again once it has run, so a step runs only when its mark changed.
set(CONTENT_STEPS files models sounds fonts pictures templates)
# The marks stand among the build's own files, where Ninja finds them before any step runs, whatever was done to the
# work folder: the comparison mends that. They have no folder of their own, which could be lost or closed.
set(CONTENT_MARKS ${CMAKE_BINARY_DIR}/CMakeFiles)
list(TRANSFORM CONTENT_STEPS REPLACE "(.+)" "${CONTENT_MARKS}/content-\\1.stale" OUTPUT_VARIABLE marks)
add_custom_command(
  OUTPUT ${CONTENT_MARKS}/content-compare.never-made
  BYPRODUCTS ${marks} ${CONTENT_MARKS}/content-record.stale
  COMMAND $<TARGET_FILE:rampart-bake> compare ${CONTENT_SOURCE} ${CONTENT_OUTPUT} ${CONTENT_WORK} ${CONTENT_MARKS}
  DEPENDS rampart-bake
  COMMENT "Comparing the baked content with what the bake wrote")

# bake_step(<name> [AFTER <step>...])
function(bake_step name)
  cmake_parse_arguments(PARSE_ARGV 1 STEP "" "" "AFTER")
  list(TRANSFORM STEP_AFTER REPLACE "(.+)" "${CONTENT_MARKS}/content-\\1.done" OUTPUT_VARIABLE earlier)
  # The step writes its mark of being done itself, whatever stands in its place.
  add_custom_command(
    OUTPUT ${CONTENT_MARKS}/content-${name}.done
    COMMAND $<TARGET_FILE:rampart-bake> ${name} ${CONTENT_SOURCE} ${CONTENT_OUTPUT} ${CONTENT_WORK} ${CONTENT_MARKS}
    DEPENDS rampart-bake ${earlier} ${CONTENT_MARKS}/content-${name}.stale
    COMMENT "Baking ${name}")
  target_sources(content PRIVATE ${CONTENT_MARKS}/content-${name}.done)
endfunction()

bake_step(files)
bake_step(models)
bake_step(sounds)
bake_step(fonts)
# The models leave their portraits for the pictures.
bake_step(pictures AFTER models)
# The templates read the models that they name.
bake_step(templates AFTER models)

# The check, and with it the putting in place and the record, runs again whenever any step has run, so that the record
# holds what the last build wrote, and when it is not what the steps recorded (engine::kContentRecordFile names it for
# the game). It joins the steps' own records, so a file changed by hand is never recorded as good.
get_target_property(steps content SOURCES)
# The record itself is no output that Ninja knows of: Ninja cannot stand a link that loops where an output belongs, and
# the comparison above has the record made again whenever it is not what the steps recorded.
add_custom_command(
  OUTPUT ${CONTENT_MARKS}/content-record.done
  COMMAND $<TARGET_FILE:rampart-bake> record ${CONTENT_SOURCE} ${CONTENT_OUTPUT} ${CONTENT_WORK} ${CONTENT_MARKS}
          --check $<TARGET_FILE:rampart-check>
  DEPENDS rampart-bake rampart-check ${steps} ${CONTENT_MARKS}/content-record.stale
  COMMENT "Checking and recording the baked content")
target_sources(content PRIVATE ${CONTENT_MARKS}/content-record.done)
# Only after the record is given its inputs, which must not include a file that is never made.
target_sources(content PRIVATE ${CONTENT_MARKS}/content-compare.never-made)
