/*
 * Passes the form's socket events and queue calls on to GameLink and StatusFeed, and sets up the
 * queues, the status feed and the HTTP worker pool. Once loading is over, each tick runs
 * CY_DelSedQueue, then CY_DelRevQueue, even while minimized. CheckReconnect and SendKeepAlive
 * follow, less often in a minimized window, and do nothing without FCtrl.
 */
#include "net/FConnect.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/ServerAddresses.h"
#include "shell/SharedUtils.h"
#include "shell/WorkerThreadManager.h"

void TForm1::CY_AddSedQueue(const std::string& payload) {
  GameLink.CY_AddSedQueue(payload);
}
void TForm1::CY_DelSedQueue() {
  GameLink.CY_DelSedQueue();
}
void TForm1::ClientSocket1Read() {
  GameLink.ClientSocket1Read();
}
void TForm1::CY_AddRevQueue(const std::string& payload) {
  GameLink.CY_AddRevQueue(payload);
}
void TForm1::CY_DelRevQueue() {
  GameLink.CY_DelRevQueue();
}
void TForm1::ClientSocket1Connect() {
  GameLink.ClientSocket1Connect();
}
void TForm1::ClientSocket1Disconnect() {
  GameLink.ClientSocket1Disconnect();
}
void TForm1::ClientSocket1Error(int& errorCode) {
  GameLink.ClientSocket1Error(errorCode);
}
void TForm1::ServerChosen(const std::string& payload) {
  ApplyServerChosen(payload);
}
void TForm1::ClientSocket3Read() {
  StatusFeed.ClientSocket3Read();
}
void TForm1::ClientSocket3Error(int& errorCode) {
  StatusFeed.ClientSocket3Error(errorCode);
}

void TForm1::CreateHttpPool() {
  // A repeated call keeps the existing pool; only after FreeHttpPool is a new one built.
  if (!WorkerThreadManager) WorkerThreadManager = std::make_unique<TWorkerThreadManager>(kHttpWorkerCount);
}

void TForm1::CreateQueues() {
  GameLink.SedQueue.clear();
  GameLink.RevQueue.clear();
  // MainGameLink points at GameLink itself, not a copy.
  MainGameLink = &GameLink;
}

void TForm1::OpenStatusFeed() {
  const TServerAddresses where = ReadServerAddresses(ProgramFolder());
  StatusFeed.Open(where.FeedAddress, where.FeedPort);
}

void TForm1::FreeHttpPool() {
  WorkerThreadManager.reset();
}

void CheckReconnect() {
  if (FCtrl) FCtrl->CheckReconnect();
}

void SendKeepAlive() {
  if (FCtrl) FCtrl->SendKeepAlive();
}
