#include "pack/cancel_request.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t requested = 0;

void Request(int signal) { requested = signal; }

}  // namespace

void WatchForCancelRequests() {
  struct sigaction action {};
  action.sa_handler = Request;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a wait for a child program wakes up to see the request.
  action.sa_flags = 0;
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
  // Whoever reads our progress may go away; the pack still finishes or
  // takes its work back, and a failed write is no reason to die half-way.
  ::signal(SIGPIPE, SIG_IGN);
}

int CancelRequest() { return requested; }
