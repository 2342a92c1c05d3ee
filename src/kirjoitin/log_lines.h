#pragma once
// The counted lines vorkel-kirjoitin writes in its log and at its end, in Finnish (UTF-8), the
// noun agreeing with its number.
#include <string>

namespace vorkel::kirjoitin {

// A job's pages: "1 sivu", "2 sivua"; when its file was not saved, "... jäi tallentamatta".
std::string PagesLine(int pages, bool saved);
// The end report of failed jobs: "1 työ epäonnistui: REASON", "2 työtä epäonnistui, viimeisin:
// REASON".
std::string FailedJobsLine(int failed, const std::string& last_reason);

// A job CUPS did not take, and where its PDF is: "työ 3: jäi lähettämättä; PDF on tallessa: PATH".
std::string UnsentLine(int job, const std::string& kept);

}  // namespace vorkel::kirjoitin
