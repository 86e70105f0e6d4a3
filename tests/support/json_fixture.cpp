/*
 * Parses JSON with non-fatal expectations, so after a failure the caller still gets a value back
 * and the test runs on.
 */
#include "json_fixture.h"

#include <gtest/gtest.h>

#include "bao_bao_1/json_text.h"

Collection parse_collection(std::string text) {
  json::Value v;
  std::string err;
  EXPECT_TRUE(json::parse(text, v, err)) << err << "\n" << text;
  return v.is_object() ? std::move(v.members()) : Collection();
}

json::Value read_json(const std::string& path) {
  json::Value value;
  std::string err;
  EXPECT_TRUE(json::read_file(path, value, err)) << err;
  return value;
}
