// Every incoming route reaches its operation once start-up (and the second world form) has wired
// the program: a route whose handler goes missing would drop its messages in the dispatcher's sink.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "net/Dispatcher.h"
#include "net/FConnect.h"
#include "net/RouteTable.h"
#include "shell/ChatLogWiring.h"
#include "shell/FCtrl.h"
#include "shell/Form5.h"
#include "support/ShellFixture.h"

namespace {

// The one route the client knows but drops: the charge window that 34/2 fills is not built.
const std::set<std::string> kNothingToDo = {"Tjo_Charge.RevCharge"};

class Routes : public testsupport::ShellFixture {
 protected:
  void TearDown() override {
    Form5.reset();
    ShellFixture::TearDown();
  }
};

TEST_F(Routes, EveryRoutesOperationHasAHandlerAfterStartUp) {
  StartUp();
  Form5 = std::make_unique<TForm5>(platform.get());
  Form5->FormCreate(form->Caption);
  WireChatSideWindow(*Form5);
  ASSERT_TRUE(FConnect);

  std::set<std::string> names;
  for (const TRoute& r : TRouteTable::Routes()) {
    const std::string name = TDispatcher::RouteName(r);
    if (!name.empty()) names.insert(name);  // an empty name: dropped on purpose
  }
  ASSERT_GT(names.size(), 800u);
  std::ostringstream missing, handled;
  for (const std::string& name : names) {
    const bool registered = FConnect->Routes().IsRegistered(name);
    const bool listed = kNothingToDo.count(name) != 0;
    if (!registered && !listed) missing << "  " << name << "\n";
    if (registered && listed) handled << "  " << name << "\n";
  }
  for (const std::string& name : kNothingToDo)
    if (!names.count(name)) handled << "  " << name << " (no such route)\n";
  EXPECT_EQ(missing.str(), "") << "routes whose operation no owner registers";
  EXPECT_EQ(handled.str(), "") << "routes listed as having nothing to do that are handled";
}

}  // namespace
