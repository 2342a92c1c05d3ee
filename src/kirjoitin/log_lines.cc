/*
 * Builds the Finnish log and report lines as strings for the caller to write, leaving the choice
 * of noun form to Counted.
 */
#include "kirjoitin/log_lines.h"

#include "text/counted.h"

namespace vorkel::kirjoitin {

std::string PagesLine(int pages, bool saved) {
  return platform::Counted(pages, "sivu", "sivua") + (saved ? "" : " jäi tallentamatta");
}

std::string FailedJobsLine(int failed, const std::string& last_reason) {
  return platform::Counted(failed, "työ", "työtä") +
         (failed == 1 ? " epäonnistui: " : " epäonnistui, viimeisin: ") + last_reason;
}

std::string UnsentLine(int job, const std::string& kept) {
  return "työ " + std::to_string(job) + ": jäi lähettämättä; PDF on tallessa: " + kept;
}

}  // namespace vorkel::kirjoitin
