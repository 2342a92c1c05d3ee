#pragma once
// Where the pages of each job go, one job after another.
#include "kirjoitin/page.h"

namespace vorkel::kirjoitin {

class JobSink {
 public:
  virtual ~JobSink() = default;
  virtual void BeginJob() = 0;
  virtual void AddPage(const Page& page) = 0;
  virtual void EndJob() = 0;
};

}  // namespace vorkel::kirjoitin
