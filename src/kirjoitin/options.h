#pragma once
// vorkel-kirjoitin's command line: long options in either form (--idle 2, --idle=2), "--" ends
// them, and one PATH, the port, which defaults to $VORKEL_LPT1.
#include <span>
#include <string>
#include <string_view>

#include "kirjoitin/job_outputs.h"
#include "kirjoitin/print_jobs.h"

namespace vorkel::kirjoitin {

struct Options {
  enum class Action { kRun, kHelp, kVersion, kRefuse };
  Action action = Action::kRun;
  std::string refusal;  // why the line cannot be used, for kRefuse
  std::string path;
  OutputChoice outputs;
  int idle_ms = 10000;
  bool form_feed_ends_job = false;
  int max_pages = PrintJobs::kDefaultMaxPages;
  std::string log_path;  // "" for none, "-" for standard error
};

// lpt1 is the value of VORKEL_LPT1, null when unset.
Options ParseOptions(std::span<const char* const> arguments, const char* lpt1);

std::string_view UsageText();
std::string_view VersionText();

}  // namespace vorkel::kirjoitin
