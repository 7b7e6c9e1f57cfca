// Writers of the sample folder that register themselves, so that a new one is a new file and
// nothing else: make_sample_folder runs them, in name order, after the writers it calls by name.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

using SampleWriter = std::function<void(const std::filesystem::path& root, const std::string& fontPath)>;

std::map<std::string, SampleWriter>& RegisteredSampleWriters();

struct SampleWriterRegistration {
  SampleWriterRegistration(const std::string& name, SampleWriter writer) {
    RegisteredSampleWriters().emplace(name, std::move(writer));
  }
};

// KV9_SAMPLE_WRITER(Name) { ... root ... } defines and registers one writer.
#define KV9_SAMPLE_WRITER(Name)                                                                     \
  static void Name##SampleWriter(const std::filesystem::path& root, const std::string& fontPath);   \
  static const SampleWriterRegistration Name##SampleWriterRegistration{#Name, &Name##SampleWriter}; \
  static void Name##SampleWriter(const std::filesystem::path& root,                                 \
                                 [[maybe_unused]] const std::string& fontPath)
