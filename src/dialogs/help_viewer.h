#pragma once
// The help viewer: "Vorkel.doc" page by page, "$tauko" lines ending the pages.

namespace vorkel {

struct Program;

void HelpViewer(Program& p);

}  // namespace vorkel
