// A plan source: one form in which a forest management plan is delivered (the Paradox plan
// database, the standard's FST files, LHP160 record files, ...). Every form is a driver of the
// same shape: it tells whether a directory is its own, opens it, reads the unit with its code
// lists and then one compartment at a time, and says what it can write. The workspace holds the
// opened source and knows none of the forms; plan_source_registry.cpp lists them in the order
// in which they are asked.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lhx {
class TCiselKasor;
class TLHC;
class TOddeleni;
class tciselnik;
}  // namespace lhx

namespace lhx::plan_sources {

class PlanDatabase;
class TOvr98;
struct PhsSettings;

// The source kinds (DruhZdroje of every element of a loaded plan).
enum SourceKind : uint8_t {
  kZdrojLHP160 = 0,
  kZdrojRux97 = 1,
  kZdrojRux98 = 2,
  kZdrojStandard97 = 3,
  kZdrojStandard98 = 4,
  kZdrojAlias = 5,
  kZdrojNeznamy = 7,
  kZdrojStandard2000 = 8,
  kZdrojDEZOracle = 9,
};

// A source's answer whether a directory is its own, from what it sees cheaply (file names, a
// header line): unsure when only opening can tell.
enum class Identification { kNo, kUnsure, kYes };

// What the workspace lends a source while it reads: the unit and the code lists (each made on
// first use), the settings, and the place where a loaded compartment goes.
class PlanSourceHost {
 public:
  virtual TLHC& Unit() = 0;
  virtual tciselnik& CodeLists() = 0;
  virtual TCiselKasor& CodeListContainer() = 0;
  // The national code lists as the front end set them; empty: those of the program's data.
  virtual const std::string& CodeListSetting() const = 0;
  // Today's date as a plan's start of validity; null: the local date.
  virtual const std::function<std::string()>& Today() const = 0;
  // How the plan was loaded (JakBylNacten).
  virtual void SetLoadedAs(const std::string& how) = 0;
  // The directory of the standard's files (AdresarStandardu).
  virtual void SetStandardDirectory(const std::string& directory) = 0;
  // Adds a loaded compartment to the unit, replacing the previous one, and shows the progress
  // text (none when empty).
  virtual void AddCompartment(TOddeleni* compartment, const std::string& progress) = 0;

 protected:
  ~PlanSourceHost() = default;
};

// An opened plan source.
class PlanSource {
 public:
  virtual ~PlanSource() = default;

  // The source kind every element of the loaded plan reports.
  virtual uint8_t Kind() const = 0;
  // The unit number the opening read (from file names or a table), -1 when it read none.
  virtual int UnitCode() const { return -1; }
  // The name of the plan's form as the GIS outputs give it ("PLAN98", "FST2000", "LHP160",
  // ...); empty for a source that cannot be read.
  virtual std::string FormName() const { return {}; }
  // Whether the plan is a database of the table engine, whose directory lhx.ini records as
  // the database's data ([DATABASE] DATA).
  virtual bool IsDatabase() const { return false; }
  // Called as soon as the source is the workspace's: what opening found out about the plan
  // for the host (the standard's directory).
  virtual void Attach(PlanSourceHost& host) { (void)host; }

  // The compartment stream. Prepare reads the plan afresh (an export sees it as it is now)
  // and answers the sorted compartment numbers, each padded with blanks to width 3; a source
  // this program cannot read throws KasorError saying so. ReadFirst reads the unit with its
  // code lists and adds the first compartment; ReadNext adds the next one until AtEnd.
  virtual std::vector<std::string> Prepare(PlanSourceHost& host) = 0;
  virtual void ReadFirst(PlanSourceHost& host) = 0;
  virtual void ReadNext(PlanSourceHost& host) = 0;
  virtual bool AtEnd() = 0;

  // The Paradox plan database behind the source, opened on first use; null for every other
  // form, so nothing reads from or writes into another plan.
  virtual PlanDatabase* Database(PlanSourceHost& host) {
    (void)host;
    return nullptr;
  }
  // What the source can write: the 1998 plan database an import writes into; null when the
  // source is read only.
  virtual TOvr98* WritableDatabase(PlanSourceHost& host) {
    (void)host;
    return nullptr;
  }
  // Closes the database, so that its files can be replaced; the next use opens it again.
  virtual void CloseDatabase() {}
};

// A registered source: its name, the cheap look at a directory and the opening, which answers
// null when a directory it was unsure about is not its own after all. Opening only reads and
// reads little (a header, file names): the plan itself is read by Prepare.
struct PlanSourceDriver {
  const char* name;
  Identification (*identify)(const std::filesystem::path& directory);
  std::unique_ptr<PlanSource> (*open)(const std::filesystem::path& directory);
};

// The edition flags of the unit: those of the PHS settings of a 1998 plan, false otherwise.
void SetEditionFlags(TLHC& unit, const PhsSettings* phs);
// The directory of the national code lists for a host's setting.
std::string CodeListDirectory(const std::string& setting);
// The file of that name in the directory, matched without regard to case; empty when none.
std::filesystem::path FindFileNoCase(const std::filesystem::path& directory,
                                     const std::string& name);

}  // namespace lhx::plan_sources
