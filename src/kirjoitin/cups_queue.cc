#include "kirjoitin/cups_queue.h"

#include <cups/cups.h>

namespace vorkel::kirjoitin {
namespace {

// Why CUPS refused the job: the common failures in Finnish, CUPS's own words after them.
std::string RefusalReason(const std::string& queue) {
  const std::string server = cupsServer();
  std::string finnish;
  switch (cupsLastError()) {
    case IPP_STATUS_ERROR_NOT_FOUND:
      finnish = "jonoa " + queue + " ei ole palvelimella " + server;
      break;
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
      finnish = "CUPS-palvelimeen " + server + " ei saada yhteyttä";
      break;
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
      finnish = "ei oikeutta tulostaa jonoon " + queue + " (" + server + ")";
      break;
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
      finnish = "jono " + queue + " (" + server + ") ei ota töitä vastaan";
      break;
    default:
      finnish = "CUPS ei voinut ottaa työtä jonoon " + queue + " (" + server + ")";
      break;
  }
  return finnish + " (" + cupsLastErrorString() + ")";
}

}  // namespace

QueuedJob SendToQueue(const std::string& queue, const std::string& path, const std::string& title) {
  QueuedJob job;
  job.queue = queue;
  if (job.queue.empty()) {
    const char* fallback = cupsGetDefault();
    if (fallback == nullptr) {
      job.reason = cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE
                       ? RefusalReason("")
                       : "CUPS-palvelimella " + std::string(cupsServer()) +
                             " ei ole oletusjonoa: anna jono valitsimella --lp JONO";
      return job;
    }
    job.queue = fallback;
  }
  cups_option_t* options = nullptr;
  const int count = cupsAddOption("document-format", "application/pdf", 0, &options);
  job.id = cupsPrintFile(job.queue.c_str(), path.c_str(), title.c_str(), count, options);
  cupsFreeOptions(count, options);
  if (job.id == 0) job.reason = RefusalReason(job.queue);
  return job;
}

}  // namespace vorkel::kirjoitin
