/*
 * Sets the request rate and size of a plan from its exact, case-sensitive name; budget and reuse
 * are left alone, and an unknown name changes nothing.
 */
#include "service_plan.h"

bool plan_figures(std::string_view name, ServicePlan& plan) {
  if (name == "standard") {
    plan.requests_per_second = 1;
    plan.max_request_chars = 1000;
  } else if (name == "premium") {
    plan.requests_per_second = 10;
    plan.max_request_chars = 6000;
  } else if (name == "enterprise") {
    plan.requests_per_second = 100;
    plan.max_request_chars = 6000;
  } else {
    return false;
  }
  return true;
}
