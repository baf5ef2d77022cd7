// The Ansible module run as a sysop runs it: ansible-playbook, the module found through
// ANSIBLE_LIBRARY in the source tree, the build's teshcfg on the PATH, an inventory of two hosts
// standing for two machines (each with its own node folder, reached by the local connection),
// and the task's results read from the json callback.
//
// Without ansible-core the tests skip and say so.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/door_file_text.h"
#include "support/file_test_support.h"
#include "support/run_binary.h"
#include "support/ssh_server.h"

namespace {

using nlohmann::json;

const std::string Library = std::string(TESHCFG_SOURCE_DIR) + "/ansible/library";

bool HaveAnsible() {
    return FindProgram("ansible-playbook").has_value();
}

std::string ExampleFile() {
    return DoorFileText({"Night Owl BBS", "Ann", "Smith", "C:\\BBS\\NODE1\\DOOR.SYS", "NO", "NO",
                         "60", "3", "YES", "5", "3F8", "255", "5", "YES"});
}

std::string Quoted(const std::string &Text) {
    return "'" + Text + "'";
}

// The folder of the build's binary, to put first on the PATH.
std::string BinaryFolder() {
    const std::string Binary = TESHCFG_BINARY;
    return Binary.substr(0, Binary.rfind('/'));
}

struct TPlaybookRun {
    int ExitCode = -1;
    std::string Output; // ansible-playbook's, for messages
    std::string Dir;    // where each host's results are
};

// Two hosts, node_a and node_b, each with its node folder below Dir.
class AnsibleModule : public testing::Test {
protected:
    void SetUp() override {
        if (!HaveAnsible())
            GTEST_SKIP() << "ansible-playbook is not installed (Debian package ansible-core)";
        for (const char *Node : {"node_a", "node_b"}) {
            ::mkdir((Dir / Node).c_str(), 0755);
            WriteFileBytes(Dir / Node + "/DOOR.CFG", ExampleFile());
        }
        ::mkdir((Dir / "ansible").c_str(), 0755);
        Inventory("    node_b: {node_dir: " + Dir / "node_b" + ", ansible_connection: local}\n");
        WriteFileBytes(Dir / "ansible/ansible.cfg", "[defaults]\n");
    }

    // The inventory: node_a on the local connection, node_b as NodeB (YAML) says.
    void Inventory(const std::string &NodeB) {
        WriteFileBytes(Dir / "ansible/hosts.yml",
                       "boards:\n"
                       "  vars: {ansible_python_interpreter: /usr/bin/python3}\n"
                       "  hosts:\n"
                       "    node_a: {node_dir: " +
                           Dir / "node_a" + ", ansible_connection: local}\n" + NodeB);
    }

    // Runs a play of Tasks (each the YAML of one task, indented for the play's task list) on
    // both hosts, with the options of ansible-playbook in Options ("--check", "--diff"). A last
    // task, run in check mode too, writes what each task returned on each host.
    TPlaybookRun Play(const std::vector<std::string> &Tasks, const std::string &Options = "") {
        // A host's own environment for the tasks (far_env), where its PATH lacks teshcfg.
        std::string Play = "- hosts: boards\n  gather_facts: false\n"
                           "  environment: \"{{ far_env | default({}) }}\"\n  tasks:\n";
        std::string Registered;
        for (std::size_t I = 0; I < Tasks.size(); ++I) {
            Play += Tasks[I] + "      register: task" + std::to_string(I) + "\n";
            Registered += (I ? ", task" : "task") + std::to_string(I);
        }
        Play += "    - copy:\n"
                "        content: \"{{ [" +
                Registered +
                "] | to_json }}\"\n"
                "        dest: \"{{ playbook_dir }}/{{ inventory_hostname }}.json\"\n"
                "      check_mode: false\n"
                "      diff: false\n";
        const std::string Ansible = Dir / "ansible";
        WriteFileBytes(Ansible + "/play.yml", Play);
        // Nothing of the user's reaches ansible: its home, temporary folders and
        // configuration are the test's.
        const std::string Command =
            "cd " + Quoted(Ansible) + " && env HOME=" + Quoted(Ansible) +
            " ANSIBLE_CONFIG=" + Quoted(Ansible + "/ansible.cfg") +
            " ANSIBLE_LIBRARY=" + Quoted(Library) +
            " ANSIBLE_LOCAL_TEMP=" + Quoted(Ansible + "/tmp") +
            " ANSIBLE_REMOTE_TMP=" + Quoted(Ansible + "/tmp") +
            // ssh without a master connection that would outlive the test, one connection a task.
            " ANSIBLE_SSH_ARGS='-o ControlMaster=no' ANSIBLE_PIPELINING=1 ANSIBLE_NOCOLOR=1"
            " ANSIBLE_RETRY_FILES_ENABLED=0 LC_ALL=C.UTF-8 PATH=" +
            Quoted(BinaryFolder()) + ":\"$PATH\" ansible-playbook -i hosts.yml " + Options +
            " play.yml >out.txt 2>&1";
        TPlaybookRun Run;
        const int Status = std::system(Command.c_str());
        Run.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
        Run.Output = ReadFileBytes(Ansible + "/out.txt");
        Run.Dir = Ansible;
        return Run;
    }

    // What the play's task Index returned on Host.
    static json Task(const TPlaybookRun &Run, std::size_t Index, const std::string &Host) {
        const json All = json::parse(ReadFileBytes(Run.Dir + "/" + Host + ".json"), nullptr, false);
        if (!All.is_array() || Index >= All.size())
            return json::object();
        return All[Index];
    }

    std::string NodeFile(const std::string &Node) {
        return ReadFileBytes(Dir / Node + "/DOOR.CFG");
    }

    // What teshcfg --set alone makes of the example file with Args.
    std::string SetByHand(const std::vector<std::string> &Args) {
        const TScopedLocale Utf8("C.UTF-8"); // the settings hold "é"
        TTempDir Own;
        WriteFileBytes(Own / "DOOR.CFG", ExampleFile());
        auto All = Args;
        All.push_back("DOOR.CFG");
        EXPECT_EQ(RunTeshcfg(All, Own.Path()).ExitCode, 0);
        return ReadFileBytes(Own / "DOOR.CFG");
    }

    TTempDir Dir;
};

const std::vector<std::string> SetTask = {"    - teshcfg:\n"
                                          "        path: \"{{ node_dir }}/DOOR.CFG\"\n"
                                          "        settings:\n"
                                          "          maxminutes: 90\n"
                                          "          QuietLocally: yes\n"
                                          "          BbsName: Café Owl\n"
                                          "        backup: true\n"};

TEST_F(AnsibleModule, ChangesEveryHostsFileAsSetDoesKeepsABackupAndASecondRunIsOk) {
    const auto First = Play(SetTask);
    ASSERT_EQ(First.ExitCode, 0) << First.Output;
    const std::string Expected = SetByHand(
        {"--set", "MaxMinutes=90", "--set", "QuietLocally=yes", "--set", "BbsName=Café Owl"});
    for (const std::string Host : {"node_a", "node_b"}) {
        const auto Result = Task(First, 0, Host);
        EXPECT_EQ(Result.value("changed", false), true) << Host << ": " << Result.dump();
        EXPECT_EQ(Result.value("changed_fields", json()),
                  json({"BbsName", "QuietLocally", "MaxMinutes"}));
        EXPECT_EQ(NodeFile(Host), Expected) << Host;
        const json Settings = Result.value("settings", json::object());
        EXPECT_EQ(Settings.value("BbsName", ""), "Café Owl");
        EXPECT_EQ(Settings.value("MaxMinutes", ""), "90");
        EXPECT_EQ(Settings.value("QuietLocally", ""), "YES");
        EXPECT_EQ(Settings.value("SysopFirstName", ""), "Ann");
        EXPECT_EQ(Result.value("backup_file", ""), Dir / Host + "/DOOR.CFG~");
        EXPECT_EQ(ReadFileBytes(Dir / Host + "/DOOR.CFG~"), ExampleFile());
    }

    struct stat Before {};
    ASSERT_EQ(::stat((Dir / "node_a/DOOR.CFG").c_str(), &Before), 0);
    ::unlink((Dir / "node_a/DOOR.CFG~").c_str());
    const auto Second = Play(SetTask);
    ASSERT_EQ(Second.ExitCode, 0) << Second.Output;
    for (const std::string Host : {"node_a", "node_b"}) {
        const auto Result = Task(Second, 0, Host);
        EXPECT_EQ(Result.value("changed", true), false) << Host << ": " << Result.dump();
        EXPECT_EQ(Result.value("changed_fields", json()), json::array());
        EXPECT_FALSE(Result.contains("backup_file"));
        EXPECT_EQ(NodeFile(Host), Expected);
    }
    struct stat After {};
    ASSERT_EQ(::stat((Dir / "node_a/DOOR.CFG").c_str(), &After), 0);
    EXPECT_EQ(After.st_ino, Before.st_ino) << "an unchanged file is not rewritten";
    EXPECT_EQ(Dir.Listing(), "ansible node_a node_b");
    EXPECT_EQ(ListingOf(Dir / "node_a"), "DOOR.CFG") << "no backup when nothing changed";
}

// The settings before and after, one Name=Value line each, in the file's order.
std::string SettingLines(const std::vector<std::pair<std::string, std::string>> &Changed) {
    std::vector<std::pair<std::string, std::string>> Lines = {
        {"BbsName", "Night Owl BBS"},  {"SysopFirstName", "Ann"},
        {"SysopLastName", "Smith"},    {"DropFilePath", "C:\\BBS\\NODE1\\"},
        {"DropFileName", "DOOR.SYS"},  {"QuietLocally", "NO"},
        {"LockedBaud", "NO"},          {"MaxMinutes", "60"},
        {"InactivityMinutes", "3"},    {"OverrideIrqPort", "YES"},
        {"OverrideIrq", "5"},          {"OverridePort", "3F8"},
        {"SysopSecurity", "255"},      {"TotalGuesses", "5"},
        {"CountCorrectGuesses", "YES"}};
    std::string Text;
    for (auto &[Name, Value] : Lines) {
        for (const auto &[ChangedName, NewValue] : Changed)
            if (ChangedName == Name)
                Value = NewValue;
        Text += Name + "=" + Value + "\n";
    }
    return Text;
}

// node_b as a machine of its own: reached over ssh (an sshd of the test's on localhost), the
// module sent there and run by that machine's Python on its teshcfg.
TEST_F(AnsibleModule, AHostReachedOverSshIsSetAsTheLocalOne) {
    TSshServer Server;
    if (!Server.Started())
        GTEST_SKIP() << Server.Failure();
    Inventory("    node_b:\n"
              "      node_dir: " +
              Dir / "node_b" +
              "\n"
              "      ansible_connection: ssh\n"
              "      ansible_host: 127.0.0.1\n"
              "      ansible_port: " +
              std::to_string(Server.ListeningPort()) +
              "\n"
              "      ansible_user: " +
              Server.UserName() +
              "\n"
              "      ansible_ssh_private_key_file: " +
              Server.KeyFile() +
              "\n"
              "      ansible_ssh_common_args: " +
              Server.CommonOptions() +
              "\n"
              "      far_env: {PATH: \"" +
              BinaryFolder() + ":/usr/bin:/bin\"}\n");
    const auto First = Play(SetTask);
    ASSERT_EQ(First.ExitCode, 0) << First.Output;
    EXPECT_EQ(Task(First, 0, "node_b").value("changed", false), true) << First.Output;
    EXPECT_EQ(NodeFile("node_b"), NodeFile("node_a"));
    EXPECT_EQ(ReadFileBytes(Dir / "node_b/DOOR.CFG~"), ExampleFile());
    EXPECT_NE(First.Output.find("changed: [node_b]"), std::string::npos) << First.Output;
    const auto Second = Play(SetTask);
    ASSERT_EQ(Second.ExitCode, 0) << Second.Output;
    EXPECT_EQ(Task(Second, 0, "node_b").value("changed", true), false) << Second.Output;
}

// Only the layout changes (line ends of LF alone become CR LF): the bytes change, so the task
// does, with no setting among the changed ones.
TEST_F(AnsibleModule, ALayoutAloneIsAChangeOfNoSetting) {
    std::string Unix = ExampleFile();
    for (auto At = Unix.find("\r\n"); At != std::string::npos; At = Unix.find("\r\n", At))
        Unix.erase(At, 1);
    WriteFileBytes(Dir / "node_a/DOOR.CFG", Unix);
    const std::vector<std::string> Same = {"    - teshcfg:\n"
                                           "        path: \"{{ node_dir }}/DOOR.CFG\"\n"
                                           "        settings: {MaxMinutes: 60}\n"};
    const auto Run = Play(Same);
    ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
    EXPECT_EQ(Task(Run, 0, "node_a").value("changed", false), true);
    EXPECT_EQ(Task(Run, 0, "node_a").value("changed_fields", json()), json::array());
    EXPECT_EQ(NodeFile("node_a"), ExampleFile());
    EXPECT_EQ(Task(Run, 0, "node_b").value("changed", true), false);
}

// raw: the value's bytes are the file's own (UTF-8 "é" stays two bytes), as --raw stores them;
// without it each character is its code page 437 byte.
TEST_F(AnsibleModule, RawStoresTheValuesBytesAsGiven) {
    const auto Run = Play({"    - teshcfg:\n"
                           "        path: \"{{ node_dir }}/DOOR.CFG\"\n"
                           "        settings: {BbsName: Café}\n"
                           "        raw: \"{{ inventory_hostname == 'node_a' }}\"\n"});
    ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
    EXPECT_EQ(LinesOf(NodeFile("node_a"))[0].substr(0, 6), "Caf\xC3\xA9 ");
    EXPECT_EQ(LinesOf(NodeFile("node_b"))[0].substr(0, 5), "Caf\x82 ");
}

TEST_F(AnsibleModule, CheckModeReportsTheChangeWritesNothingAndDiffModeShowsEachSetting) {
    const auto Checked = Play(SetTask, "--check --diff");
    ASSERT_EQ(Checked.ExitCode, 0) << Checked.Output;
    const auto Result = Task(Checked, 0, "node_b");
    EXPECT_EQ(Result.value("changed", false), true) << Result.dump();
    EXPECT_EQ(Result.value("changed_fields", json()),
              json({"BbsName", "QuietLocally", "MaxMinutes"}));
    EXPECT_EQ(Result.value("settings", json::object()).value("MaxMinutes", ""), "90");
    const json Diff = Result.value("diff", json::object());
    EXPECT_EQ(Diff.value("before", ""), SettingLines({}));
    EXPECT_EQ(
        Diff.value("after", ""),
        SettingLines({{"BbsName", "Café Owl"}, {"QuietLocally", "YES"}, {"MaxMinutes", "90"}}));
    for (const std::string Host : {"node_a", "node_b"}) {
        EXPECT_EQ(NodeFile(Host), ExampleFile()) << "check mode wrote " << Host;
        EXPECT_EQ(ListingOf(Dir / Host), "DOOR.CFG") << "check mode kept a backup";
    }

    // The real run shows the same difference, as loading reads the file after it.
    const auto Done = Play({"    - teshcfg:\n"
                            "        path: \"{{ node_dir }}/DOOR.CFG\"\n"
                            "        settings: {OverridePort: 2f8, OverrideIrq: 3}\n"},
                           "--diff");
    ASSERT_EQ(Done.ExitCode, 0) << Done.Output;
    const auto Changed = Task(Done, 0, "node_a");
    EXPECT_EQ(Changed.value("changed_fields", json()), json({"OverrideIrq", "OverridePort"}));
    const json DoneDiff = Changed.value("diff", json::object());
    EXPECT_EQ(DoneDiff.value("after", ""),
              SettingLines({{"OverrideIrq", "3"}, {"OverridePort", "2F8"}}));
    EXPECT_EQ(DoneDiff.value("before_header", ""), Dir / "node_a/DOOR.CFG");
    // As ansible-playbook shows it: the lines that differ.
    EXPECT_NE(
        Done.Output.find("-OverrideIrq=5\n-OverridePort=3F8\n+OverrideIrq=3\n+OverridePort=2F8\n"),
        std::string::npos)
        << Done.Output;
    // teshcfg's word that the port loads upper-cased is the task's warning.
    const auto Warnings = Changed.value("warnings", json::array()).dump();
    EXPECT_NE(Warnings.find("loads upper-cased as \\\"2F8\\\""), std::string::npos) << Warnings;
}

TEST_F(AnsibleModule, ARefusedValueAnUnknownFieldOrAMissingProgramFailsTheTaskAndLeavesTheFile) {
    ::mkdir((Dir / "empty").c_str(), 0755);
    const auto Run = Play({"    - teshcfg:\n"
                           "        path: \"{{ node_dir }}/DOOR.CFG\"\n"
                           "        settings: {MaxMinutes: 1, BbsName: x}\n"
                           "      ignore_errors: true\n",
                           // The folder does not exist: teshcfg would say so first.
                           "    - teshcfg:\n"
                           "        path: \"{{ node_dir }}/missing/DOOR.CFG\"\n"
                           "        settings: {MaxMinute: 90}\n"
                           "      ignore_errors: true\n",
                           "    - teshcfg:\n"
                           "        path: \"{{ node_dir }}/DOOR.CFG\"\n"
                           "        settings: {MaxMinutes: 90}\n"
                           "      environment: {PATH: \"" +
                               Dir / "empty" +
                               "\"}\n"
                               "      ignore_errors: true\n"});
    ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
    const auto Refused = Task(Run, 0, "node_a");
    EXPECT_EQ(Refused.value("failed", false), true) << Refused.dump();
    EXPECT_EQ(Refused.value("msg", ""), "teshcfg: " + Dir / "node_a/DOOR.CFG" +
                                            ":7: MaxMinutes: Value not in the range 2 to 65535");
    const auto Unknown = Task(Run, 1, "node_a");
    EXPECT_EQ(Unknown.value("failed", false), true) << Unknown.dump();
    EXPECT_EQ(
        Unknown.value("msg", "").rfind("unknown field 'MaxMinute'; the fields are BbsName, ", 0),
        0U)
        << Unknown.dump();
    const auto NoProgram = Task(Run, 2, "node_a");
    EXPECT_EQ(NoProgram.value("failed", false), true) << NoProgram.dump();
    EXPECT_NE(NoProgram.value("msg", "").find("\"teshcfg\""), std::string::npos)
        << NoProgram.dump();
    for (const std::string Host : {"node_a", "node_b"}) {
        EXPECT_EQ(NodeFile(Host), ExampleFile()) << Host;
        EXPECT_EQ(ListingOf(Dir / Host), "DOOR.CFG");
    }
}

// The package puts the module where Ansible looks for modules by default.
TEST(AnsibleModuleDocs, IsInstalledWhereAnsibleLooks) {
    if (!HaveAnsible())
        GTEST_SKIP() << "ansible-config is not installed (Debian package ansible-core)";
    TTempDir Dir;
    const std::string Command = "env -u ANSIBLE_LIBRARY HOME=" + Quoted(Dir.Path()) +
                                " ANSIBLE_CONFIG=/nonexistent ansible-config dump >" +
                                Quoted(Dir / "out") + " 2>&1";
    ASSERT_EQ(std::system(Command.c_str()), 0) << ReadFileBytes(Dir / "out");
    std::string Paths;
    for (const auto &Line : LinesOf(ReadFileBytes(Dir / "out")))
        if (Line.starts_with("DEFAULT_MODULE_PATH"))
            Paths = Line;
    EXPECT_NE(Paths.find("'/usr/share/ansible/plugins/modules'"), std::string::npos) << Paths;
}

// The module's own list of fields, against the binary's.
TEST(AnsibleModuleFields, AreTheBinarysInItsOrder) {
    TTempDir Dir;
    ASSERT_EQ(RunTeshcfg({"--set", "BbsName=x", "DOOR.CFG"}, Dir.Path()).ExitCode, 0);
    const auto Printed = RunTeshcfg({"--print", "DOOR.CFG"}, Dir.Path());
    std::string Fields;
    for (const auto &Line : LinesOf(Printed.Out))
        Fields += Line.substr(0, Line.find('=')) + " ";
    const std::string Command =
        "cd " + Quoted(Library) +
        " && python3 -c 'import ast, sys; tree = ast.parse(open(\"teshcfg.py\").read()); "
        "print(\" \".join(next(ast.literal_eval(node.value) for node in tree.body "
        "if isinstance(node, ast.Assign) and node.targets[0].id == \"FIELDS\")), end=\" \")' >" +
        Quoted(Dir / "out");
    ASSERT_EQ(std::system(Command.c_str()), 0);
    EXPECT_EQ(ReadFileBytes(Dir / "out"), Fields);
}

// ansible-doc shows the module's description, options, examples and return values.
TEST(AnsibleModuleDocs, AnsibleDocShowsEveryPart) {
    if (!HaveAnsible())
        GTEST_SKIP() << "ansible-doc is not installed (Debian package ansible-core)";
    TTempDir Dir;
    const std::string Command =
        "env HOME=" + Quoted(Dir.Path()) + " ANSIBLE_LIBRARY=" + Quoted(Library) +
        " ANSIBLE_NOCOLOR=1 ansible-doc teshcfg >" + Quoted(Dir / "out") + " 2>&1";
    const int Status = std::system(Command.c_str());
    const std::string Doc = ReadFileBytes(Dir / "out");
    ASSERT_EQ(Status, 0) << Doc;
    EXPECT_EQ(Doc.find("WARNING"), std::string::npos) << Doc;
    for (const char *Part :
         {"> TESHCFG", "OPTIONS (= is mandatory):", "= path", "- settings", "- backup", "- raw",
          "- executable", "EXAMPLES:", "RETURN VALUES:", "- settings", "- changed_fields",
          "- backup_file", "teshcfg:\n    path: /bbs/node1/DOOR.CFG"})
        EXPECT_NE(Doc.find(Part), std::string::npos) << Part << " is missing:\n" << Doc;
}

} // namespace
