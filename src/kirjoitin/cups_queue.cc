#include "kirjoitin/cups_queue.h"

#include <cups/cups.h>

namespace vorkel::kirjoitin {

QueuedJob SendToQueue(const std::string& queue, const std::string& path, const std::string& title) {
  QueuedJob job;
  job.queue = queue;
  if (job.queue.empty()) {
    const char* fallback = cupsGetDefault();
    if (fallback == nullptr) {
      job.reason = "CUPS-palvelimella ei ole oletusjonoa (" + std::string(cupsServer()) +
                   "); anna jono: --lp JONO";
      return job;
    }
    job.queue = fallback;
  }
  cups_option_t* options = nullptr;
  const int count = cupsAddOption("document-format", "application/pdf", 0, &options);
  job.id = cupsPrintFile(job.queue.c_str(), path.c_str(), title.c_str(), count, options);
  cupsFreeOptions(count, options);
  if (job.id == 0) {
    job.reason = "jono " + job.queue + " (" + cupsServer() + "): " + cupsLastErrorString();
  }
  return job;
}

}  // namespace vorkel::kirjoitin
