#include "kirjoitin/cups_queue.h"

#include <cups/cups.h>

namespace vorkel::kirjoitin {
namespace {

constexpr int kConnectMs = 5000;

std::string WithOriginal(const std::string& finnish, const char* original) {
  return finnish + " (" + original + ")";
}

// Why CUPS did not take the job, asked again step by step, since a failed print says only "No
// such file or directory" for a missing queue and a missing server alike: the common failures in
// Finnish, CUPS's own words after them.
std::string RefusalReason(const std::string& queue) {
  const ipp_status_t status = cupsLastError();
  const std::string original = cupsLastErrorString();
  const std::string server = cupsServer();
  http_t* http = httpConnect2(server.c_str(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              kConnectMs, nullptr);
  if (http == nullptr) {
    return WithOriginal("CUPS-palvelimeen " + server + " ei saada yhteyttä", cupsLastErrorString());
  }
  cups_dest_t* dest = queue.empty() ? nullptr : cupsGetNamedDest(http, queue.c_str(), nullptr);
  const std::string lookup = cupsLastErrorString();
  httpClose(http);
  if (queue.empty()) return "CUPS-palvelimella " + server + " ei ole oletusjonoa: anna --lp JONO";
  if (dest == nullptr) {
    return WithOriginal("jonoa " + queue + " ei ole palvelimella " + server, lookup.c_str());
  }
  cupsFreeDests(1, dest);
  switch (status) {
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
      return WithOriginal("ei oikeutta tulostaa jonoon " + queue, original.c_str());
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
      return WithOriginal("jono " + queue + " ei ota töitä vastaan", original.c_str());
    default:
      return WithOriginal("työtä ei voitu kirjoittaa jonoon " + queue, original.c_str());
  }
}

}  // namespace

QueuedJob SendToQueue(const std::string& queue, const std::string& path, const std::string& title) {
  QueuedJob job;
  job.queue = queue;
  if (job.queue.empty()) {
    const char* fallback = cupsGetDefault();
    if (fallback == nullptr) {
      job.reason = RefusalReason("");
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
