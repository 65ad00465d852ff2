/*
 * Gives tests a Scheduler window that they can work as a user would, on real files in a temporary
 * folder. SetUp writes the sequences first, then opens the pages on them, then builds the run and
 * the window. From there pick clicks a cell and chooses from the list it brings up, while cell
 * reads the stored rows and shown reads the grid, so a test can check that the two agree. Rows
 * count from 1 throughout.
 */
#pragma once
// A console in a scratch data root with the button pages of show "Show" (pages "Page 1" and "Page 2",
// sequences and a multi button on each), the Scheduler window on it and media lengths from a table.
#include "automation/ScheduleFile.h"
#include "automation/ScheduleRun.h"
#include "automation/NoScheduleTargets.h"
#include "automation/ui/Scheduler.h"
#include "common/TestFiles.h"
#include "core/Console.h"
#include "core/ShowModel.h"
#include "engine/SequenceFile.h"
#include "pages/SequencePages.h"
#include "platform/FakeMediaDurationReader.h"
#include "platform/Prompter.h"
#include <QComboBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class SchedulerRig : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString root;
    ScriptedPrompter prompter;
    FakeMediaDurationReader media;
    std::unique_ptr<Console> console;
    // Owned by the console, as is run below: both are built with it as their parent and must not
    // be deleted here.
    SequencePages *pages = nullptr;
    NoScheduleTargets targets;
    ScheduleRun *run = nullptr;
    std::unique_ptr<Scheduler> window;

    void SetUp() override
    {
        root = dir.path();
        // The files have to be on disk before loadPageButtons below looks for them.
        writeSequence(QStringLiteral("Page 1"), QStringLiteral("Intro.ASQ"), {0.75f, 1.5f});
        writeSequence(QStringLiteral("Page 1"), QStringLiteral("Outro.ASQ"), {2.0f});
        writeAll(pageFolder(QStringLiteral("Page 1")) + QStringLiteral("Party.mul"), "x");
        writeSequence(QStringLiteral("Page 2"), QStringLiteral("Ballad.ASQ"), {1.0f});
        console = std::make_unique<Console>(root, &prompter);
        pages = new SequencePages(root, prompter, console->mainState(), console->midiLamps(), console->hooks(),
                                  console.get());
        pages->setShowName(QStringLiteral("Show"));
        pages->windowVisible = true;
        pages->loadPageButtons();
        openPage(QStringLiteral("Page 1"));
        // No MIDI engine is passed, so runs in these tests have no time code source.
        run = new ScheduleRun(console->clock(), console->hooks(), targets, nullptr, console.get());
        window = std::make_unique<Scheduler>(*console, *run, media);
        window->resize(1200, 600);
        window->show();
    }
    void TearDown() override
    {
        // The window refers to the console and to the run, which is deleted along with the
        // console, so it has to go first.
        window.reset();
        console.reset();
    }

    QString pageFolder(const QString &page) const
    {
        return root + QStringLiteral("/Sequences/Show/") + page + QLatin1Char('/');
    }
    void writeSequence(const QString &page, const QString &name, std::vector<float> stepTimes)
    {
        // One block with a step for each time given. The count is read here because the next line
        // moves the vector away.
        SequenceFile file = SequenceFile::blank(int(stepTimes.size()), 1);
        file.blocks[0].extraValues = std::move(stepTimes);
        QDir().mkpath(pageFolder(page));
        QString error;
        ASSERT_TRUE(file.write(pageFolder(page) + name, &error)) << error.toStdString();
    }
    void openPage(const QString &page)
    {
        // Finds the page by name, as its number depends on how the pages were loaded. Page buttons
        // count from 1.
        for (int i = 1; i <= pages->pageCount(); ++i)
            if (pages->pageButtons()[size_t(i)].name == page)
                pages->cmdPages_Click(i);
        ASSERT_EQ(pages->currentPage, page);
    }

    ScheduleRows &rows() { return window->rows(); }
    QString cell(int row, int column) const { return window->rows().cell(row, column); }
    // The grid shows what the rows hold.
    QString shown(int row, int column) const
    {
        // The table widget counts rows from 0, so row 1 is item 0; columns are passed unchanged.
        const QTableWidgetItem *item = window->ScheduleGrid->item(row - 1, column);
        // Tells a cell that has no item from one whose text is empty.
        return item ? item->text() : QStringLiteral("<no item>");
    }
    QStringList listed() const
    {
        QStringList entries;
        for (int i = 0; i < window->Combo1->count(); ++i)
            entries << window->Combo1->itemText(i);
        return entries;
    }
    // Clicks the cell, then picks the entry from the list the click showed.
    void pick(int row, int column, const QString &entry)
    {
        window->ScheduleGrid_Click(row, column);
        const int index = window->Combo1->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString() << " is not listed: " << listed().join(QLatin1Char('|')).toStdString();
        window->Combo1->setCurrentIndex(index);
        // Setting the index from code does not raise activated, which Qt keeps for a choice by the
        // user, so it is raised by hand.
        emit window->Combo1->activated(index);
    }
    // Rows whose cells are set as given (row 1 up), saved as a schedule file at path.
    void writeSchedule(const QString &path, int count)
    {
        ScheduleRows made;
        // setCell changes existing rows only here, so the rows are made first. For a count of 2
        // the file holds "Row 1" and "Row 2" as event types.
        made.rows.assign(size_t(count), ScheduleRow{});
        for (int r = 1; r <= count; ++r)
            made.setCell(r, ScheduleColumn::EventType, QStringLiteral("Row %1").arg(r));
        ScheduleFile::save(path, made.rows);
    }
};
