/*
 * Tests the pool that runs HTTP requests on worker threads, and the TMyIdHTTP client whose options
 * it takes, against servers on the local machine. A task goes in through AddTask together with a
 * callback; its result then waits in the pool until DeliverResults runs the callback on the
 * calling thread. In the fixture, Record makes callbacks that append to delivered, and
 * DeliverUntil stands in for the periodic tick. As the callbacks run on the test's own thread,
 * delivered needs no lock.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "runtime/MemoLines.h"
#include "shell/WorkerThreadManager.h"
#include "support/LocalHttpServer.h"
#include "support/TlsTestServer.h"

namespace {

using testsupport::LocalHttpServer;
using Clock = std::chrono::steady_clock;

std::string Gzip(const std::string& text) {
  z_stream z{};
  // Adding 16 to the window size of 15 bits makes zlib write a gzip header and trailer in place of
  // its own, which matches the gzip encoding the tests announce.
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  // The gzip wrapper is larger than the zlib one that compressBound reckons with. The extra 32
  // bytes make room for it, so a single deflate call with Z_FINISH can complete the stream.
  std::string out(compressBound(static_cast<uLong>(text.size())) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// A gzip body of size zero bytes in about a thousandth of that: one fully flushed block of a
// mebibyte of zeros needs no earlier bytes, so it is repeated. The trailer is left off, as a body
// that is cut at the cap never reaches it.
std::string GzipBomb(size_t mebibytes) {
  const std::string zeros(size_t{1} << 20, '\0');
  z_stream z{};
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  // Each call pushes the same mebibyte through the one running stream and returns just the bytes
  // this call produced. Z_FULL_FLUSH ends the output on a byte boundary and resets the compression
  // state, which is why the block can be repeated.
  auto flushed = [&] {
    std::string out(compressBound(static_cast<uLong>(zeros.size())) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    z.avail_in = static_cast<uInt>(zeros.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FULL_FLUSH);
    // The length comes from the room left over, because total_out would also count the bytes of
    // earlier calls.
    out.resize(out.size() - z.avail_out);
    return out;
  };
  std::string body = flushed();  // with the gzip header
  // Taken from a second call, since the first one's output starts with the gzip header, which may
  // not be repeated inside the stream.
  const std::string block = flushed();
  deflateEnd(&z);
  // Starts at 1 because body already holds the first mebibyte: for 1024, the loop adds 1023
  // blocks.
  for (size_t i = 1; i < mebibytes; ++i) body += block;
  return body;
}

class WorkerPoolTest : public ::testing::Test {
 protected:
  struct Delivered {
    std::string tag;
    uint8_t status;
    std::string body;
    // The thread the callback ran on, so that a test can compare it with its own.
    std::thread::id thread;
  };

  // The callback copies the tag but keeps a pointer to the fixture, so it must not run after the
  // fixture is gone. The tests see to this by ending their pools before they return.
  TTaskDone Record(const std::string& tag) {
    return [this, tag](const RTaskRes& result) {
      delivered.push_back({tag, result.Status, result.Body, std::this_thread::get_id()});
    };
  }

  // Delivers on the "tick" until count results have arrived or five seconds pass.
  bool DeliverUntil(TWorkerThreadManager& pool, size_t count) {
    const auto end = Clock::now() + std::chrono::seconds(60);
    while (delivered.size() < count && Clock::now() < end) {
      pool.DeliverResults();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return delivered.size() >= count;
  }

  static RTaskCmd Get(const std::string& url, TTaskDone done) {
    RTaskCmd task;
    task.Kind = 2;
    task.Url = url;
    task.OnDone = std::move(done);
    return task;
  }

  LocalHttpServer server;
  std::vector<Delivered> delivered;
};

TEST_F(WorkerPoolTest, SendsExactlyTheClientHeaders) {
  server.Route("/SERVER.INI", {200, "[list]", {}});
  TWorkerThreadManager pool(kHttpWorkerCount);
  pool.AddTask(Get(server.Url("/SERVER.INI"), Record("list")));
  ASSERT_TRUE(DeliverUntil(pool, 1));
  EXPECT_EQ(delivered[0].status, 1);
  EXPECT_EQ(delivered[0].body, "[list]");
  EXPECT_EQ(delivered[0].thread, std::this_thread::get_id());
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].requestLine, "GET /SERVER.INI HTTP/1.1");
  // Compared as an ordered list, so an added, missing or moved header fails the test.
  const std::vector<std::string> expected = {
      "Host: 127.0.0.1:" + std::to_string(server.Port()),
      "Accept: text/html, image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*",
      "Accept-Encoding: gzip, deflate",
      "User-Agent: Mozilla/4.0",
  };
  EXPECT_EQ(requests[0].headerLines, expected);
}

TEST_F(WorkerPoolTest, AnswersBecomeStatusAndBody) {
  const std::string text(5000, 'z');
  server.Route("/ok", {200, "body", {}});
  server.Route("/gz", {200, Gzip(text), {"Content-Encoding: gzip"}});
  server.Route("/moved", {302, "moved", {"Location: /ok"}});
  server.Route("/empty", {204, "", {}});
  // Leads from /loop0 over sixteen redirects to /loop16. The client gives up at the fifteenth, so
  // the final answer is never reached.
  for (int i = 0; i < 16; ++i) {
    server.Route("/loop" + std::to_string(i), {302, "", {"Location: /loop" + std::to_string(i + 1)}});
  }
  server.Route("/loop16", {200, "end", {}});
  server.Route("/loop15b", {302, "", {"Location: /ok"}});
  // Exactly fourteen redirects, from /chain0 to /chain14: the longest chain that still succeeds.
  for (int i = 0; i < 14; ++i) {
    server.Route("/chain" + std::to_string(i), {302, "", {"Location: /chain" + std::to_string(i + 1)}});
  }
  server.Route("/chain14", {200, "fourteen", {}});

  struct Case {
    std::string path;
    uint8_t status;
    std::string body;
  };
  const std::vector<Case> cases = {
      {"/ok", 1, "body"},         {"/gz", 1, text},     // announced gzip is decoded
      {"/moved", 1, "body"},                            // redirects are followed
      {"/empty", 1, ""},          {"/missing", 2, ""},  // 404
      {"/chain0", 1, "fourteen"},                       // fourteen redirects are allowed
      {"/loop0", 2, ""},                                // the fifteenth is a failure
  };
  TWorkerThreadManager pool(4);
  for (const auto& c : cases) pool.AddTask(Get(server.Url(c.path), Record(c.path)));
  ASSERT_TRUE(DeliverUntil(pool, cases.size()));
  for (const auto& c : cases) {
    bool found = false;
    // Four workers may finish in any order, so each result is found by its tag and not by its
    // position.
    for (const auto& d : delivered) {
      if (d.tag != c.path) continue;
      found = true;
      EXPECT_EQ(d.status, c.status) << c.path;
      // For a failed request only the status is checked, not the body.
      if (c.status == 1) {
        EXPECT_EQ(d.body, c.body) << c.path;
      }
    }
    EXPECT_TRUE(found) << c.path;
  }
}

TEST_F(WorkerPoolTest, ResultsArriveInCompletionOrderAndThrowingCallbacksAreSkipped) {
  server.Route("/slow", {200, "slow", {}, 300});
  server.Route("/fast", {200, "fast", {}});
  // More than one worker is needed here: a single one would finish the slow request before it
  // began the fast one, and the order would be reversed.
  TWorkerThreadManager pool(kHttpWorkerCount);
  pool.AddTask(Get(server.Url("/slow"), Record("slow")));
  pool.AddTask(Get(server.Url("/fast"), [this](const RTaskRes& result) {
    // Records first and throws afterwards, so the entry shows that the callback ran. The later
    // arrival of "slow" shows that the exception did not end delivery.
    Record("fast")(result);
    throw std::runtime_error("callback failed");
  }));
  ASSERT_TRUE(DeliverUntil(pool, 2));
  EXPECT_EQ(delivered[0].tag, "fast");
  EXPECT_EQ(delivered[1].tag, "slow");
}

TEST_F(WorkerPoolTest, ResultsWaitForTheTick) {
  server.Route("/ok", {200, "body", {}});
  TWorkerThreadManager pool(2);
  pool.AddTask(Get(server.Url("/ok"), Record("a")));
  pool.AddTask(Get(server.Url("/ok"), Record("b")));
  const auto end = Clock::now() + std::chrono::seconds(60);
  while (server.Requests().size() < 2 && Clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // The server having seen both requests does not mean that their results are back. The pause
  // gives them time to reach the pool, so that the empty list shows they are being held there and
  // are not merely late.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(delivered.empty());
  pool.DeliverResults();  // one call hands over everything queued
  EXPECT_EQ(delivered.size(), 2u);
}

TEST_F(WorkerPoolTest, StalledServerTimesOut) {
  server.Route("/stall", {200, "", {}, 0, true});
  TMyIdHTTP::Options http;
  // Far shorter than the wait in DeliverUntil, so the request ends by its own time-out and arrives
  // as a result with status 2 instead of getting lost.
  http.transferTimeoutMs = 300;
  TWorkerThreadManager pool(1, http);
  pool.AddTask(Get(server.Url("/stall"), Record("stall")));
  ASSERT_TRUE(DeliverUntil(pool, 1));
  EXPECT_EQ(delivered[0].status, 2);
}

TEST_F(WorkerPoolTest, ShutDownEndsStalledRequestsAndDropsQueuedTasks) {
  server.Route("/stall", {200, "", {}, 0, true});
  // Without a transfer time-out only the stop can end the stalled request: were it not given up,
  // the stop would never return.
  TMyIdHTTP::Options endless;
  endless.transferTimeoutMs = 0;
  auto pool = std::make_unique<TWorkerThreadManager>(1, endless);
  pool->AddTask(Get(server.Url("/stall"), Record("stall")));
  const auto end = Clock::now() + std::chrono::seconds(60);
  // The stop must come while the only worker is busy with the first request. Once the server has
  // seen that request, the three tasks added next are sure to be waiting in the queue.
  while (server.Requests().empty() && Clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  for (int i = 0; i < 3; ++i) pool->AddTask(Get(server.Url("/stall"), Record("queued")));
  pool->StopWorkers();
  // A task added after the stop must be ignored and not start a request.
  pool->AddTask(Get(server.Url("/stall"), Record("late")));
  pool.reset();
  // DeliverResults is not called in this test, so an empty list shows that neither stopping nor
  // destroying the pool runs callbacks. The single request at the server shows that the queued and
  // late tasks were never sent.
  EXPECT_TRUE(delivered.empty());
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(WorkerPoolTest, NodesAreRecycled) {
  server.Route("/ok", {200, "body", {}});
  TWorkerThreadManager pool(1);
  // Each round waits for its result before the next task is added, so one task and one result are
  // enough at a time. Without reuse, five rounds would need ten nodes.
  for (int i = 0; i < 5; ++i) {
    pool.AddTask(Get(server.Url("/ok"), Record("x")));
    ASSERT_TRUE(DeliverUntil(pool, static_cast<size_t>(i + 1)));
  }
  EXPECT_EQ(pool.AllocatedNodes(), 2u);  // one task node and one result node, reused
}

TEST_F(WorkerPoolTest, GlobalPoolQueuesAndDelivers) {
  server.Route("/ok", {200, "body", {}});
  // QueueHttpGet and DeliverHttpResults are given no pool and work on this global one, so it has
  // to be set before they are called.
  WorkerThreadManager = std::make_unique<TWorkerThreadManager>(kHttpWorkerCount);
  QueueHttpGet(server.Url("/ok"), Record("global"));
  const auto end = Clock::now() + std::chrono::seconds(60);
  while (delivered.empty() && Clock::now() < end) {
    DeliverHttpResults();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Ended before the assertions, because a failing ASSERT returns at once and would leave behind a
  // global pool with a callback into this fixture.
  WorkerThreadManager.reset();
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].body, "body");
}

TEST_F(WorkerPoolTest, HttpsVerifiesTheServerCertificate) {
  testsupport::TlsTestServer tls;
  if (!tls.Available()) GTEST_SKIP() << "openssl tool not available";
  const std::string url = "https://127.0.0.1:" + std::to_string(tls.Port()) + "/";
  {
    TWorkerThreadManager pool(1);  // trusts only the system's authorities
    pool.AddTask(Get(url, Record("untrusted")));
    ASSERT_TRUE(DeliverUntil(pool, 1));
  }
  TMyIdHTTP::Options trusting;
  trusting.caFile = tls.CertificateFile();
  {
    TWorkerThreadManager pool(1, trusting);
    pool.AddTask(Get(url, Record("trusted")));
    // Waits for two results in all, since delivered still holds the one from the first pool.
    ASSERT_TRUE(DeliverUntil(pool, 2));
  }
  // Both requests go to the same address and differ only in the certificate file, so the change
  // from failure to success comes from the certificate check.
  EXPECT_EQ(delivered[0].status, 2);
  EXPECT_EQ(delivered[1].status, 1);
}

TEST(MyIdHTTP, ABodyOverTheCapEndsWithAClearErrorAfterDecodingToo) {
  LocalHttpServer server;
  const std::string mebibyte(size_t{1} << 20, 'x');
  // One mebibyte sent a hundred times, which gives a body far over the cap without holding all of
  // it in memory here.
  LocalHttpServer::Response stated{200, mebibyte, {}};
  stated.repeat = 100;
  // Without a stated length the client cannot refuse by the header and has to count the bytes as
  // they come in.
  LocalHttpServer::Response unstated = stated;
  unstated.noLength = true;
  server.Route("/stated", stated);
  server.Route("/unstated", unstated);
  server.Route("/bomb", {200, GzipBomb(1024), {"Content-Encoding: gzip"}});
  server.Route("/cap", {200, std::string(1000, 'c'), {}});
  server.Route("/cap-gz", {200, Gzip(std::string(1001, 'c')), {"Content-Encoding: gzip"}});
  struct Case {
    std::string path;
    size_t cap;
    bool ok;
  } cases[] = {
      {"/stated", TMyIdHTTP::kMaxBodyBytes, false},    // 100 MB with its length
      {"/unstated", TMyIdHTTP::kMaxBodyBytes, false},  // 100 MB until the server closes
      {"/bomb", TMyIdHTTP::kMaxBodyBytes, false},      // a gibibyte of zeros in a mebibyte
      {"/cap", 1000, true},
      {"/cap-gz", 1000, false},  // small on the wire, one byte over once decoded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    TMyIdHTTP::Options options;
    options.maxBodyBytes = c.cap;
    TMyIdHTTP http(options);
    // A marker for the failing cases: Get must leave the caller's string as it was and not store
    // part of a body in it.
    std::string body = "before";
    Memo1.Clear();
    EXPECT_EQ(http.Get(server.Url(c.path), body), c.ok);
    if (c.ok) {
      EXPECT_EQ(body.size(), c.cap);
      EXPECT_EQ(http.LastError(), "");
      continue;
    }
    const std::string error = "body larger than " + std::to_string(c.cap) + " bytes";
    EXPECT_EQ(http.LastError(), error);
    EXPECT_EQ(body, "before");
    // Comparing the full list also proves that the failure is logged just once.
    EXPECT_EQ(Memo1.Lines(),
              std::vector<std::string>{"HTTP " + server.Url(c.path) + ": " + error + ", download stopped"});
  }
  // Memo1 is global, so the line logged by the last case is removed before other tests look at it.
  Memo1.Clear();
}

}  // namespace
