/*
 * Draws the sheet named first into the PNG named second; wrong usage exits with 2, a failure with
 * 1.
 */
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "sheets/sheet.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    fmt::print(stderr, "usage: rampart-sheet SHEET.yaml PICTURE.png\n");
    return 2;
  }
  try {
    engine::WriteFile(argv[2], sheets::DrawSheet(argv[1]).ToPng());
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
  }
}
