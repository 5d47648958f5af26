/*
 * Picks the command named by the first argument, hands it the remaining ones and returns its exit
 * status. Commands report failure by throwing, and the handlers here turn that into one line on
 * the error stream and the status for a run that could not be done.
 */
#include "tools/gameini/Program.h"

#include <exception>

#include "tools/gameini/CheckCommand.h"
#include "tools/gameini/ConvertCommand.h"
#include "tools/gameini/DiffCommand.h"
#include "tools/gameini/ExitStatus.h"
#include "tools/gameini/ExportCommand.h"
#include "tools/gameini/ImportCommand.h"
#include "tools/gameini/RunError.h"

#ifndef GAMEINI_VERSION
// Stands in when the build defines no version.
#define GAMEINI_VERSION "0"
#endif

namespace gameini {
namespace {

// This text repeats by hand the commands dispatched in RunGameIni, so a new command needs a line
// here too.
const char* const kProgramHelp =
    "Usage: gameini COMMAND [OPTIONS] ARGUMENTS\n"
    "       gameini --help | --version\n"
    "\n"
    "Works on the data files of both editions of the game without the editors' windows.\n"
    "\n"
    "Commands:\n"
    "  export FILE        a data file as UTF-8 TSV, CSV or JSON, with names for ids\n"
    "  import FILE TABLE  an edited export back into the data file, checked first\n"
    "  check GAME_DIR     what in a game folder breaks the game or an editor\n"
    "  diff A B           records and cells that changed between two versions of a file\n"
    "  convert GAME_DIR   a whole game to the Simplified or the Traditional edition\n"
    "\n"
    "'gameini COMMAND --help' tells more about a command.\n"
    "Exit status: 0 done, 1 findings (check), differences (diff), values that do not fit\n"
    "(import) or characters not converted (convert), 2 could not run.\n";

}  // namespace

int RunGameIni(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Help that was not asked for goes to the error stream with a failure status, keeping it out of
  // piped output; --help writes the same text to `out` and succeeds.
  if (args.empty()) {
    err << kProgramHelp;
    return kCannotRun;
  }
  const std::string& command = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  try {
    if (command == "--help" || command == "-h" || command == "help") {
      out << kProgramHelp;
      return kSuccess;
    }
    if (command == "--version") {
      out << "gameini " GAMEINI_VERSION "\n";
      return kSuccess;
    }
    if (command == "export") return RunExport(rest, out);
    if (command == "import") return RunImport(rest, out, err);
    if (command == "check") return RunCheck(rest, out);
    if (command == "diff") return RunDiff(rest, out);
    if (command == "convert") return RunConvert(rest, out, err);
    // Thrown inside the try block, so a mistyped command ends in the same message form and status
    // as other failures.
    throw RunError("unknown command \"" + command + "\" (see gameini --help)");
  } catch (const RunError& error) {
    // What a command wrote before failing is pushed out first, so the message follows it when both
    // streams share a terminal.
    out.flush();
    err << "gameini: " << error.Describe() << "\n";
    return kCannotRun;
  } catch (const std::exception& error) {
    out.flush();
    err << "gameini: " << error.what() << "\n";
    return kCannotRun;
  }
}

}  // namespace gameini
