#pragma once
#include <functional>
#include <memory>
#include <string>

#include "widgets/Se_Form.h"

class TSe_Button;

// The notice that the server refused the login from this IP address; OK goes back to the login.
class TSM_IPHint : public TSe_Form {
 public:
  TSM_IPHint();

  void Show() override;
  void Render(TSe_HInputDevice& Input) override;
  void Confirm();

  std::string ServiceAddress;  // Big5, shown after "客服中心："
  std::function<void()> ResetClientToLogin;
  TSe_Button* OkButton = nullptr;
};

inline std::unique_ptr<TSM_IPHint> SM_IPHint;
