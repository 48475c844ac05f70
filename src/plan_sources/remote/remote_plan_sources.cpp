/*
 * Two drivers for sources that are named rather than found as directories. Each identifies a path
 * by its text alone and opens a RemotePlanSource. That source's Prepare throws a KasorError
 * carrying the driver's refusal text, its reads do nothing, and it reports the end at once.
 */
#include "plan_sources/remote/remote_plan_sources.h"

#include "framework/kasor_error.h"
#include "platform/text_encoding.h"

namespace lhx::plan_sources {

namespace {

namespace fs = std::filesystem;

// A source that cannot be read: its compartment stream has no end there, so an export would
// never finish; preparing throws instead.
class RemotePlanSource : public PlanSource {
 public:
  // refusal is kept as a pointer, so it must outlive the object. Both drivers pass string
  // literals, which is why this works.
  RemotePlanSource(uint8_t kind, const char* refusal) : kind_(kind), refusal_(refusal) {}

  uint8_t Kind() const override { return kind_; }
  std::vector<std::string> Prepare(PlanSourceHost&) override {
    throw KasorError(platform::W(refusal_));
  }
  void ReadFirst(PlanSourceHost&) override {}
  void ReadNext(PlanSourceHost&) override {}
  // Always true, so a caller that goes on after Prepare threw sees the compartment stream as
  // already finished.
  bool AtEnd() override { return true; }

 private:
  uint8_t kind_;
  const char* refusal_;
};

}  // namespace

PlanSourceDriver AliasDriver() {
  return {"ALIAS",
          [](const fs::path& name) {
            // The whole native path text must equal ALIAS exactly and case-sensitively. Anything
            // else answers kNo rather than an unsure answer, so the other drivers keep their turn.
            return name.native() == "ALIAS" ? Identification::kYes : Identification::kNo;
          },
          [](const fs::path&) -> std::unique_ptr<PlanSource> {
            return std::make_unique<RemotePlanSource>(kZdrojAlias,
                                                      "Data LHP ze zdroje ALIAS neumím načíst.");
          }};
}

PlanSourceDriver DezOracleDriver() {
  return {"DEZ-Oracle",
          [](const fs::path& name) {
            // The name may appear anywhere in the path, so "x/DEZ-Oracle-2" matches. The match is
            // case-sensitive.
            return name.native().find("DEZ-Oracle") != std::string::npos ? Identification::kYes
                                                                         : Identification::kNo;
          },
          [](const fs::path&) -> std::unique_ptr<PlanSource> {
            return std::make_unique<RemotePlanSource>(
                kZdrojDEZOracle, "Data LHP ze zdroje DEZ-Oracle neumím načíst.");
          }};
}

}  // namespace lhx::plan_sources
