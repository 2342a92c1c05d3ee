/*
 * Drives PrintJobs with bytes, quiet spells and a leaving writer, and checks how the pages are
 * split into jobs. JobRecorder stands in for the sink and reduces each job to a short string, so a
 * case can state its expected jobs as plain text. Finish is called before the checks, since the
 * last page and its job come out only then.
 */
#include "kirjoitin/print_jobs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorkel::kirjoitin {
namespace {

using namespace std::string_literals;

// Each job as the first byte of every page, "|" between pages.
class JobRecorder : public JobSink {
 public:
  void BeginJob() override { jobs.emplace_back(); }
  void AddPage(const Page& page) override {
    // Needs a BeginJob before the first page: back() of an empty vector is undefined.
    std::string& job = jobs.back();
    if (!job.empty()) job += '|';
    job += page.glyphs.empty() ? '_' : static_cast<char>(page.glyphs.front().byte);
  }
  void EndJob() override { ++ended; }
  std::vector<std::string> jobs;
  int ended = 0;
};

// One event at the port; bytes matters for kBytes alone.
struct Step {
  enum Kind { kBytes, kQuiet, kWriterLeft } kind;
  std::string bytes;
};

// Beside the jobs' pages, the count of EndJob calls must equal the number of jobs, so a job left
// open or ended twice fails the case even when its pages are right.
TEST(PrintJobs, JobsEndWhereThePaperIsTornOff) {
  struct Case {
    const char* name;
    bool form_feed_ends_job;
    std::vector<Step> steps;
    std::vector<std::string> jobs;
  };
  const Case cases[] = {
      {"quiet ends a job",
       false,
       {{Step::kBytes, "a\r\n"}, {Step::kBytes, "b\r\n"}, {Step::kQuiet, ""}, {Step::kBytes, "c"}},
       {"a", "c"}},
      {"the writer leaving ends one",
       false,
       {{Step::kBytes, "a"}, {Step::kWriterLeft, ""}, {Step::kBytes, "b"}},
       {"a", "b"}},
      {"checks and speech alone make no job",
       false,
       {{Step::kBytes, "\x00"s},
        {Step::kQuiet, ""},
        {Step::kBytes, "\x04"},
        {Step::kQuiet, ""},
        {Step::kBytes, "\x18\x2D\x00"s},
        {Step::kWriterLeft, ""}},
       {}},
      {"a form feed is a page", false, {{Step::kBytes, "a\fb\fc"}}, {"a|b|c"}},
      {"a form feed ends a job when asked", true, {{Step::kBytes, "a\fb\fc"}}, {"a", "b", "c"}},
      {"also one held as maybe speech",
       true,
       {{Step::kBytes, "a\f"}, {Step::kBytes, "b\f"}, {Step::kQuiet, ""}, {Step::kBytes, "c"}},
       {"a", "b", "c"}},
      {"a quiet port ends the job, not the type",
       false,
       {{Step::kBytes,
         "\x1B"
         "4"},
        {Step::kQuiet, ""},
        {Step::kBytes, "a"}},
       {"a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobRecorder recorder;
    PrintJobs jobs({kA4, c.form_feed_ends_job}, recorder, [](const std::string&) {});
    for (const Step& step : c.steps) {
      if (step.kind == Step::kBytes) jobs.Take(step.bytes);
      if (step.kind == Step::kQuiet) jobs.Quiet();
      if (step.kind == Step::kWriterLeft) jobs.WriterLeft();
    }
    jobs.Finish();
    EXPECT_EQ(recorder.jobs, c.jobs);
    EXPECT_EQ(recorder.ended, static_cast<int>(c.jobs.size()));
  }
}

// With at most two pages a job, b and d reach the limit and log a line each. The fifth page, e, is
// below the limit and its job is ended by Finish, hence three jobs but two lines.
TEST(PrintJobs, AJobEndsAtItsMostPagesAndTheRestBeginTheNext) {
  JobRecorder recorder;
  std::vector<std::string> log;
  PrintJobs jobs(
      {kA4, false}, recorder, [&log](const std::string& line) { log.push_back(line); }, 2);
  jobs.Take("a\fb\fc\fd\fe");
  jobs.Finish();
  EXPECT_EQ(recorder.jobs, (std::vector<std::string>{"a|b", "c|d", "e"}));
  EXPECT_EQ(recorder.ended, 3);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "työssä on enimmäismäärä 2 sivua (--max-pages): loput seuraavaan työhön");

  log.clear();
  PrintJobs single(
      {kA4, false}, recorder, [&log](const std::string& line) { log.push_back(line); }, 1);
  // The page is still in progress after Take; it goes out in Finish, reaches the limit of 1 there
  // and logs the singular form.
  single.Take("f");
  single.Finish();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0], "työssä on enimmäismäärä 1 sivu (--max-pages): loput seuraavaan työhön");
}

// A bell places no glyph and feeds no line, so no page goes out and no job begins.
TEST(PrintJobs, TheBellIsLogged) {
  JobRecorder recorder;
  std::vector<std::string> log;
  PrintJobs jobs({kA4, false}, recorder, [&log](const std::string& line) { log.push_back(line); });
  jobs.Take("\x07");
  jobs.Finish();
  EXPECT_EQ(log, std::vector<std::string>{"äänimerkki"});
  EXPECT_TRUE(recorder.jobs.empty());
}

}  // namespace
}  // namespace vorkel::kirjoitin
