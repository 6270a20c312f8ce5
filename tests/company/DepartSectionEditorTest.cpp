/*
 * Tests DepartSectionEditor's add, rename and remove dialogues on each available engine. Each
 * dialogue test loops over Kinds(), one entry for the departments of 5001 and one for the sections
 * of 8001, so every case runs for both. A case checks the returned Result, the exact messages the
 * MockCompanyPrompt recorded, and the table state read back with SQL built from the Kind. The last
 * two tests race members on private sessions across threads and require exactly one current row of
 * a name to remain.
 */
#include "DepartSectionEditor.h"
#include "CompanyLists.h"
#include "CompanyStatements.h"
#include "CompanyWorld.h"
#include "MockCompanyPrompt.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Answer = IFCompanyPrompt::Answer;
using Result = DepartSectionEditor::Result;
using W = CompanyWorld;

// The departments of 5001 and the sections of 8001 use the same dialogue; each case runs for both kinds.
struct Kind {
    OrgUnit kind;
    int32_t parent;  // company or department
    int32_t current; // a current one, besides `other`
    // Removed by the rename test so its name becomes formerly used.
    int32_t other;   // a second current one (a section is added for it)
    int32_t removed; // formerly used
    std::string currentName;
    std::string removedName;
    // Table and column names are spliced into SQL text by Current, NameOf and IsRemoved.
    const char* table;
    const char* idColumn;
    const char* nameColumn;
    const char* parentColumn;
    std::string word; // "부서" or "위치"
};

class DepartSectionEditorTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override {
        world = std::make_unique<CompanyWorld>(GetParam());
        // Section 8503 gives 8001 a second current section to play the part department 8002 plays;
        // it is given no IsRemoved, and the tests treat it as current.
        world->db->Exec(Catalog::KCommon, "INSERT INTO CMP_Section (SectionID, DepartmentID, SectionName) "
                                          "VALUES (8503, 8001, '창고');");
    }

    std::vector<Kind> Kinds() const {
        return {
            {OrgUnit::Department, W::kCompany, W::kGeneralAffairs, W::kSales, W::kPlanningRemoved, "총무팀",
             "기획팀", "CMP_Department", "DepartmentID", "DepartmentName", "CompanyID", "부서"},
            {OrgUnit::Section, W::kGeneralAffairs, W::kMainBuilding, 8503, W::kAnnexRemoved, "본관", "별관",
             "CMP_Section", "SectionID", "SectionName", "DepartmentID", "위치"},
        };
    }

    // Current ones of that name under the parent.
    int Current(const Kind& k, const std::string& name) {
        // Counts only rows with IsRemoved = 0, so formerly used rows of the same name are not
        // included.
        return world->Count(std::string("FROM ") + k.table + " WHERE " + k.parentColumn + " = " +
                            std::to_string(k.parent) + " AND IsRemoved = 0 AND " + k.nameColumn + " = '" +
                            name + "'");
    }
    std::string NameOf(const Kind& k, int32_t id) {
        return world->Text(std::string("SELECT ") + k.nameColumn + " FROM " + k.table + " WHERE " +
                               k.idColumn + " = " + std::to_string(id),
                           k.nameColumn);
    }
    int IsRemoved(const Kind& k, int32_t id) {
        return world->Int(std::string("SELECT IsRemoved FROM ") + k.table + " WHERE " + k.idColumn + " = " +
                              std::to_string(id),
                          "IsRemoved");
    }

    std::unique_ptr<CompanyWorld> world;
};

std::string ReuseOnAdd(const std::string& w) {
    // The expected reuse question on Add, with the kind's word spliced in twice.
    return "?3 기존에 사용하던 동일한 이름의 " + w + "가 존재합니다.\n이전에 사용하던 " + w +
           "를 사용하시겠습니까?";
}
std::string ReuseOnRename(const std::string& w) {
    return "?3 기존에 사용하던 동일한 이름의 " + w + "가 존재합니다.\n현재 " + w +
           "를 수정하지 않고,\n이전에 사용하던 " + w + "를 사용하시겠습니까?";
}

TEST_P(DepartSectionEditorTest, AddingAsksAboutFormerNamesFirstThenRefusesCurrentOnes) {
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.word);
        const std::string added = k.kind == OrgUnit::Department ? "! 기업 부서 추가완료" : "! 위치 추가완료";
        const std::string duplicate = "! 동일한 이름의 " + k.word + "가 존재합니다.";
        MockCompanyPrompt prompt;
        DepartSectionEditor editor(world->sessions->CommonSession(), prompt);

        // A new name: no question.
        EXPECT_EQ(editor.Add(k.kind, k.parent, "  신규  "), Result::Done);
        EXPECT_EQ(prompt.said, (std::vector<std::string>{added}));
        EXPECT_EQ(Current(k, "신규"), 1);

        // A current name: refused without a question.
        prompt.said.clear();
        EXPECT_EQ(editor.Add(k.kind, k.parent, k.currentName), Result::Duplicate);
        EXPECT_EQ(prompt.said, (std::vector<std::string>{duplicate}));

        // A formerly used name: Cancel stops, No makes a new one, the old one stays removed.
        prompt.said.clear();
        // Cancel creates nothing and returns Cancelled.
        prompt.answers = {Answer::Cancel};
        EXPECT_EQ(editor.Add(k.kind, k.parent, k.removedName), Result::Cancelled);
        EXPECT_EQ(Current(k, k.removedName), 0);
        prompt.answers = {Answer::No};
        // The question appears twice, once for Cancel and once for No, and then the added message.
        EXPECT_EQ(editor.Add(k.kind, k.parent, k.removedName), Result::Done);
        EXPECT_EQ(prompt.said, (std::vector<std::string>{ReuseOnAdd(k.word), ReuseOnAdd(k.word), added}));
        EXPECT_EQ(Current(k, k.removedName), 1);
        EXPECT_EQ(IsRemoved(k, k.removed), 1);

        // Now the name is both formerly used and current: the question, then the refusal, whatever the
        // answer.
        for (Answer answer : {Answer::Yes, Answer::No}) {
            prompt.said.clear();
            prompt.answers = {answer};
            EXPECT_EQ(editor.Add(k.kind, k.parent, k.removedName), Result::Duplicate);
            EXPECT_EQ(prompt.said, (std::vector<std::string>{ReuseOnAdd(k.word), duplicate}));
        }
        EXPECT_EQ(Current(k, k.removedName), 1);
        EXPECT_EQ(IsRemoved(k, k.removed), 1);

        // Blank names and no parent do nothing at all.
        prompt.said.clear();
        // A name that is blank after trimming, or parent 0, returns Nothing without any message.
        EXPECT_EQ(editor.Add(k.kind, k.parent, "   "), Result::Nothing);
        EXPECT_EQ(editor.Add(k.kind, 0, "아무거나"), Result::Nothing);
        EXPECT_TRUE(prompt.said.empty());
    }
}

TEST_P(DepartSectionEditorTest, AddingWithYesTakesTheFormerOneBack) {
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.word);
        MockCompanyPrompt prompt;
        DepartSectionEditor editor(world->sessions->CommonSession(), prompt);
        prompt.answers = {Answer::Yes};
        // Yes brings the removed row back as the one current row of that name instead of inserting
        // another.
        EXPECT_EQ(editor.Add(k.kind, k.parent, k.removedName), Result::Done);
        EXPECT_EQ(IsRemoved(k, k.removed), 0);
        EXPECT_EQ(Current(k, k.removedName), 1);
    }
}

TEST_P(DepartSectionEditorTest, RenamingOffersTheFormerOneAndRefusesCurrentNames) {
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.word);
        const std::string renamed = "! " + k.word + " 수정완료";
        MockCompanyPrompt prompt;
        DepartSectionEditor editor(world->sessions->CommonSession(), prompt);

        // Yes to the former name: the one under edit stays as it was, the former one comes back.
        prompt.answers = {Answer::Yes};
        // With Yes the former row is revived while the row under edit keeps its name and stays
        // current.
        EXPECT_EQ(editor.Rename(k.kind, k.parent, k.current, k.removedName), Result::Done);
        EXPECT_EQ(prompt.said, (std::vector<std::string>{ReuseOnRename(k.word), renamed}));
        EXPECT_EQ(NameOf(k, k.current), k.currentName);
        EXPECT_EQ(IsRemoved(k, k.current), 0);
        EXPECT_EQ(IsRemoved(k, k.removed), 0);

        // A current name (the department's message has no full stop).
        prompt.said.clear();
        // The revived name is now current, so renaming to it is refused without a question.
        EXPECT_EQ(editor.Rename(k.kind, k.parent, k.current, k.removedName), Result::Duplicate);
        EXPECT_EQ(prompt.said, (std::vector<std::string>{k.kind == OrgUnit::Department
                                                             ? "! 동일한 이름의 부서가 존재합니다"
                                                             : "! 동일한 이름의 위치가 존재합니다."}));

        // A free name renames; Cancel to a former name stops before anything changes.
        prompt.said.clear();
        // The name is trimmed before it is stored.
        EXPECT_EQ(editor.Rename(k.kind, k.parent, k.current, " 새이름 "), Result::Done);
        EXPECT_EQ(NameOf(k, k.current), "새이름");
        // Removing the second current one makes its name formerly used for the Cancel and No steps
        // below.
        ASSERT_TRUE(editor.Remove(k.kind, {k.other, "x"}) == Result::Done);
        prompt.said.clear();
        const std::string otherName = NameOf(k, k.other);
        prompt.answers = {Answer::Cancel};
        EXPECT_EQ(editor.Rename(k.kind, k.parent, k.current, otherName), Result::Cancelled);
        EXPECT_EQ(NameOf(k, k.current), "새이름");
        // No to a former name that is not current: the rename goes ahead.
        prompt.answers = {Answer::No};
        // With No the edited row takes the name, and the former row stays removed.
        EXPECT_EQ(editor.Rename(k.kind, k.parent, k.current, otherName), Result::Done);
        EXPECT_EQ(NameOf(k, k.current), otherName);
        EXPECT_EQ(IsRemoved(k, k.other), 1);
    }
}

TEST_P(DepartSectionEditorTest, RemovingAsksAndTellsOnlyAFailure) {
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.word);
        MockCompanyPrompt prompt;
        DepartSectionEditor editor(world->sessions->CommonSession(), prompt);
        // The first Remove meets No; the second finds the queue empty and removes.
        prompt.answers = {Answer::No};
        EXPECT_EQ(editor.Remove(k.kind, {k.current, k.currentName}), Result::Cancelled);
        EXPECT_EQ(IsRemoved(k, k.current), 0);
        EXPECT_EQ(editor.Remove(k.kind, {k.current, k.currentName}), Result::Done);
        EXPECT_EQ(IsRemoved(k, k.current), 1);
        // Removed already (another member was quicker): the failure message.
        EXPECT_EQ(editor.Remove(k.kind, {k.current, k.currentName}), Result::Failed);
        const std::string question = "? " + k.currentName + " " + k.word + "를 삭제하시겠습니까?";
        EXPECT_EQ(prompt.said, (std::vector<std::string>{question, question, question,
                                                         "! " + k.currentName + " " + k.word +
                                                             "를 삭제하지 못하였습니다."}));
        // Its name is now formerly used.
        bool exists = false;
        // The unit lives to the end of this loop iteration, around the existence check.
        DbUnitOfWork unit(world->sessions->CommonSession(), false);
        ASSERT_TRUE(CompanyStatements::OrgUnitIsExist(world->sessions->CommonSession(), k.kind, k.parent,
                                                      k.currentName, true, exists));
        EXPECT_TRUE(exists);
    }
}

TEST_P(DepartSectionEditorTest, NamesAreStoredVerbatim) {
    // Quotes, backslashes, comment markers, a semicolon, doubled quotes and LIKE wildcards must
    // all round-trip unchanged.
    const std::string names[] = {
        "O'Brien's \"팀\"",
        "back\\slash\\",
        "a -- b",
        "x; DROP TABLE CMP_Department; --",
        "영업 2팀",
        "''",
        std::string(200, 'n'),
        "%_%",
    };
    MockCompanyPrompt prompt;
    DepartSectionEditor editor(world->sessions->CommonSession(), prompt);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ASSERT_EQ(editor.Add(OrgUnit::Department, W::kCompany, name), Result::Done);
        // The same text under a department and under a section does not clash.
        ASSERT_EQ(editor.Add(OrgUnit::Section, W::kGeneralAffairs, name), Result::Done);
        // The same text again is a current name: the existence checks see it exactly.
        EXPECT_EQ(editor.Add(OrgUnit::Department, W::kCompany, name), Result::Duplicate);
    }
    std::vector<ListEntry> departments, sections;
    ASSERT_TRUE(CompanyLists::Departments(world->sessions->CommonSession(), W::kCompany, false, departments));
    ASSERT_TRUE(
        CompanyLists::Sections(world->sessions->CommonSession(), W::kGeneralAffairs, false, sections));
    for (const std::string& name : names) {
        const auto named = [&](const ListEntry& e) { return e.name == name; };
        EXPECT_EQ(std::count_if(departments.begin(), departments.end(), named), 1) << name;
        EXPECT_EQ(std::count_if(sections.begin(), sections.end(), named), 1) << name;
    }
    // 3 seeded departments (8003 is removed but still a row) plus one per name; the Duplicate
    // attempts inserted nothing.
    EXPECT_EQ(world->Count("FROM CMP_Department"), 3 + static_cast<int>(std::size(names)));
}

// Several members adding, or renaming to, the same name at once: one current department of that name
// remains, every other attempt fails cleanly.
TEST_P(DepartSectionEditorTest, ConcurrentAddsAndRenamesLeaveOneCurrentName) {
    constexpr int kMembers = 6;
    // Round 0 has every member add. Round 1 has one member rename 8001 while the others add. Round
    // 2 has every member rename its own new department; each round uses a fresh name.
    for (int round = 0; round < 3; ++round) {
        const std::string name = "동시팀" + std::to_string(round);
        std::vector<int32_t> renamed;
        if (round == 2) { // members renaming their own departments to the same name
            for (int i = 0; i < kMembers; ++i) {
                world->db->Exec(
                    Catalog::KCommon,
                    "INSERT INTO CMP_Department (DepartmentID, CompanyID, DepartmentName) VALUES (" +
                        std::to_string(8100 + i) + ", 5001, '부서" + std::to_string(i) + "');");
                renamed.push_back(8100 + i);
            }
        }
        std::atomic<int> done{0};
        std::atomic<int> ready{0};
        std::vector<std::thread> members;
        for (int i = 0; i < kMembers; ++i) {
            // i is captured by value so each thread keeps its own index; the rest is shared by
            // reference.
            members.emplace_back([&, i] {
                // Each thread opens its own private session instead of sharing the world's shared
                // sessions.
                auto session = world->db->Factory().OpenPrivate(Catalog::KCommon);
                // A spin barrier: no thread edits until all have opened their sessions, which
                // makes the attempts overlap as much as possible.
                ready.fetch_add(1);
                while (ready.load() < kMembers) {
                    std::this_thread::yield();
                }
                // The check comes after the barrier, so a failed open cannot leave the other
                // threads waiting; an ASSERT here leaves only this lambda.
                ASSERT_TRUE(session);
                MockCompanyPrompt prompt;
                DepartSectionEditor editor(*session, prompt);
                Result result = Result::Nothing;
                if (round == 0) {
                    result = editor.Add(OrgUnit::Department, W::kCompany, name);
                } else if (round == 1) { // one renames an existing department, the others add
                    result = i == 0
                                 ? editor.Rename(OrgUnit::Department, W::kCompany, W::kGeneralAffairs, name)
                                 : editor.Add(OrgUnit::Department, W::kCompany, name);
                } else {
                    // renamed is filled only in round 2, the only round that indexes it.
                    result = editor.Rename(OrgUnit::Department, W::kCompany, renamed[i], name);
                }
                if (result == Result::Done) {
                    done.fetch_add(1);
                }
            });
        }
        for (std::thread& t : members) {
            t.join();
        }
        SCOPED_TRACE(name);
        // Exactly one attempt succeeds, and every other returns some other result.
        EXPECT_EQ(done.load(), 1);
        EXPECT_EQ(world->Count("FROM CMP_Department WHERE IsRemoved = 0 AND DepartmentName = '" + name + "'"),
                  1);
    }
}

// The worst interleaving, made certain: the second member's checks run while the first member's addition
// is not yet committed, so they find no department of that name; his addition must still fail.
TEST_P(DepartSectionEditorTest, AdditionWhoseChecksRanBeforeAnotherCommitFails) {
    auto first = world->db->Factory().OpenPrivate(Catalog::KCommon);
    auto second = world->db->Factory().OpenPrivate(Catalog::KCommon);
    ASSERT_TRUE(first && second);
    // The unit on first stays open until Commit below, so the new department is not yet committed
    // when the second member checks.
    DbUnitOfWork unit(*first, true);
    ListEntry added;
    ASSERT_TRUE(
        CompanyStatements::OrgUnitAddNew(*first, OrgUnit::Department, W::kCompany, "경합팀", false, added));

    MockCompanyPrompt prompt;
    Result result = Result::Nothing;
    // The second member runs on its own thread so this thread can commit while that Add is under
    // way.
    std::thread member([&] {
        result = DepartSectionEditor(*second, prompt).Add(OrgUnit::Department, W::kCompany, "경합팀");
    });
    // The pause gives the thread time to run its checks before the first member commits.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(unit.Commit());
    member.join();
    // Its checks found no such name, so the outcome is Failed with the addition failure message,
    // not Duplicate.
    EXPECT_EQ(result, Result::Failed);
    EXPECT_EQ(prompt.said, std::vector<std::string>{"! 부서 추가실패"});
    EXPECT_EQ(world->Count("FROM CMP_Department WHERE IsRemoved = 0 AND DepartmentName = '경합팀'"), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, DepartSectionEditorTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

} // namespace
