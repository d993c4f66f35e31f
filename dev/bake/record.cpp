#include "bake/steps.h"
#include "engine/assets/content_record.h"
#include "engine/base/files.h"

namespace bake {

void RecordContent(const Folders& folders) {
  const std::string text = engine::FormatContentRecord(engine::RecordFolder(folders.output));
  engine::WriteFile(folders.output + "/" + std::string(engine::kContentRecordFile), text);
}

}  // namespace bake
