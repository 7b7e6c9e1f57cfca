#pragma once
#include <cstdint>
#include <string>

// Where the client finds its servers, from Setup.ini [System] in the program folder:
//   LightAddress       the status feed's host (and, by default, the server list's host)
//   LightPort          the status feed's port, 8011 by default
//   ServerListAddress  the whole address of the server list, by default
//                      "http://<LightAddress>/SERVER.INI" (an https address is verified)
//   GamePort           the game servers' port, 6414 by default
//   WebSite            the official web site the options window opens, none by default
//   ServiceAddress     the customer-service page's host the notices name and the service page opens
struct TServerAddresses {
  std::string ListUrl;
  std::string FeedAddress;
  uint16_t FeedPort = 8011;
  uint16_t GamePort = 6414;
  std::string WebSite;
  std::string ServiceAddress;
};

// Reads the addresses from Setup.ini in folder; a port that is not a number 1..65535 keeps its default.
TServerAddresses ReadServerAddresses(const std::string& folder);
