#include "content/AroundTheMatch.h"

#include <string>

#include "audio/ResultMusic.h"
#include "characters/Roles.h"
#include "content/LevelIdeaLine.h"
#include "content/Prefabs.h"
#include "content/SoundClips.h"
#include "content/UiBuild.h"
#include "platform/render/InsetView.h"
#include "screens/DragHint.h"
#include "screens/GamePlayUIController.h"
#include "screens/MatchSummary.h"
#include "screens/PauseSheet.h"
#include "screens/SeekHint.h"
#include "screens/SkinPreview.h"
#include "screens/TitleLetters.h"

namespace {

constexpr const char* kTitle = "QUORBEL";
// The title's letters, each its own colour: the crowd's colours.
constexpr glm::vec4 kLetterColours[] = {
    {1.0f, 0.8f, 0.2f, 1.0f}, {0.35f, 0.85f, 0.45f, 1.0f}, {0.95f, 0.4f, 0.35f, 1.0f}, {0.4f, 0.65f, 1.0f, 1.0f},
    {0.75f, 0.5f, 1.0f, 1.0f}, {1.0f, 0.6f, 0.25f, 1.0f}, {0.35f, 0.85f, 0.85f, 1.0f},
};
constexpr glm::vec4 kCell{0.16f, 0.19f, 0.32f, 1.0f};

ui::Anchor span(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y1}}; }

template <class T>
std::function<void()> on(T& behaviour, void (T::*op)()) {
    return [h = qb::Handle<T>(behaviour), op] {
        if (T* b = h.get()) (b->*op)();
    };
}

}  // namespace

void buildChoiceIntro(qb::Engine& e, const GamePlayLayout& layout, qb::GameObject& safeArea, qb::GameObject& choice) {
    const GamePlayLayout::Screen& title = layout["title"];
    // The title hangs from the top of the safe area; it shows while the choice does.
    const ui::Box& plateBox = title["Plate"];
    qb::GameObject& plate = ui::panel(e, safeArea, "TitlePlate", plateBox, ui::kPanel);
    auto& letters = safeArea.add<TitleLetters>();
    letters.Plate = &plate;
    letters.ShownWith = &choice;
    const ui::Box& font = title["Letters"];
    const std::string word = kTitle;
    // Each letter gets a share of the plate as wide as its glyph in the bold face (in ems), so the
    // word keeps even gaps while each letter bobs in its own cell.
    const auto advance = [](char c) {
        switch (c) {
            case 'Q': case 'O': return 0.85f;
            case 'U': return 0.81f;
            case 'R': return 0.77f;
            case 'B': return 0.76f;
            case 'E': return 0.68f;
            case 'L': return 0.64f;
            default: return 0.75f;
        }
    };
    float ems = 0.0f;
    for (char c : word) ems += advance(c);
    const float ix = plateBox.size.x > 0 ? font.inset.x / plateBox.size.x : 0.0f;
    const float iy = plateBox.size.y > 0 ? font.inset.y / plateBox.size.y : 0.0f;
    float x0 = ix;
    for (size_t i = 0; i < word.size(); ++i) {
        const float w = (1.0f - 2.0f * ix) * advance(word[i]) / ems;
        qb::GameObject& cell = ui::rect(e, plate, std::string("Letter") + word[i], span(x0, iy, x0 + w, 1.0f - iy), {0, 0}, {0, 0});
        x0 += w;
        qb::UIText& t = ui::text(e, cell, "Letter", std::string(1, word[i]), font.font);
        t.bold = true;
        t.color = kLetterColours[i % std::size(kLetterColours)];
        letters.Letters.emplace_back(cell.get<qb::UIRect>());
    }
    // The level's idea, under the level's number, between the way back and the settings: it
    // hangs from the plate, so that it goes with the choice and leaves the match's row to the
    // time and the count. The level scene fills it in (showLevelIdea).
    qb::GameObject& ideaPlate = ui::panel(e, plate, "LevelIdeaPlate", title["IdeaPlate"], ui::kPanel);
    ideaPlate.get<qb::UIImage>()->setEnabled(false);   // no empty pill before the level is known
    ui::inset(e, ideaPlate, "LevelIdea", "", title["Idea"]).gameObject().tag = kLevelIdeaTag;
    ui::text(e, choice, "HideLine", "Blend in, don't get caught", title["HideLine"]);
    ui::text(e, choice, "SeekLine", "Find the hidden crowd", title["SeekLine"]);
}

void buildFirstMatchHints(qb::Engine& e, const GamePlayLayout& layout, qb::GameObject& canvas, qb::GameObject& hudRoot) {
    const GamePlayLayout::Screen& hints = layout["hints"];
    auto& drag = canvas.add<DragHint>();
    qb::GameObject& box = ui::panel(e, hudRoot, "DragHint", hints["DragHint"], {0.02f, 0.03f, 0.08f, 0.55f});
    drag.Hint = &box;
    drag.Press = &ui::picture(e, box, "DragPress", "ring", hints["Press"], {1, 1, 1, 0.6f});
    drag.Finger = ui::picture(e, box, "DragFinger", "hand", hints["Finger"]).gameObject().get<qb::UIRect>();
    ui::text(e, box, "DragLine", "Drag anywhere to move", hints["DragLine"]);
    box.setActive(false);

    auto& seek = canvas.add<SeekHint>();
    qb::GameObject& panel = ui::panel(e, hudRoot, "SeekHintPanel", hints["SeekHintPanel"], ui::kPanel);
    seek.HintPanel = &panel;
    seek.Hint = &ui::inset(e, panel, "SeekHint", SeekHint::kText, hints["SeekHint"]);
    panel.setActive(false);
}

void buildPauseSheet(qb::Engine& e, const GamePlayLayout& layout, qb::GameObject& canvas, qb::GameObject& hudRoot) {
    const GamePlayLayout::Screen& pause = layout["pause"];
    auto& sheet = canvas.add<PauseSheet>();
    qb::Button& open = ui::button(e, hudRoot, "Pause", "", pause["Pause"], ui::kBlue, on(sheet, &PauseSheet::OnPause));
    ui::picture(e, open.gameObject(), "PauseIcon", "pause", pause["PauseIcon"]);
    const ui::Modal m = ui::modal(e, canvas, "PauseSheet", pause["Card"].size);
    // Time stands still while it is open: nothing else on screen answers a tap.
    m.panel->get<qb::UIPanel>()->modal = true;
    ui::text(e, *m.card, "Title", "PAUSED", pause["Title"], ui::kGold);
    ui::button(e, *m.card, "Resume", "RESUME", pause["Resume"], ui::kGreen, on(sheet, &PauseSheet::OnResume));
    ui::button(e, *m.card, "PauseMenu", "MENU", pause["PauseMenu"], ui::kBlue, on(sheet, &PauseSheet::OnMenu));
    m.panel->setActive(false);
    sheet.Sheet = m.panel;
}

void buildMatchSummary(qb::Engine& e, const GamePlayLayout& layout, qb::GameObject& canvas, qb::GameObject& card,
                       GamePlayUIController& screen) {
    const GamePlayLayout::Screen& summary = layout["summary"];
    auto& sum = canvas.add<MatchSummary>();
    qb::GameObject& row = ui::rect(e, card, "Summary", summary["Row"]);
    const ui::Box& cellBox = summary["Cell"];
    const char* names[] = {"SummaryCatches", "SummaryCash", "SummaryGold"};
    const char* captions[] = {"FOUND", "CASH EARNED", "GOLD TAKEN"};
    const glm::vec4 colours[] = {ui::kWhite, ui::kGreen, ui::kGold};
    qb::UIText* values[3] = {};
    qb::UIText* firstCaption = nullptr;
    for (int i = 0; i < 3; ++i) {
        const float x0 = static_cast<float>(i) / 3.0f + cellBox.gap, x1 = static_cast<float>(i + 1) / 3.0f - cellBox.gap;
        qb::GameObject& cell = ui::panel(e, row, names[i], span(x0, 0, x1, 1), {0, 0}, {0, 0}, kCell, cellBox.corner);
        ui::Box value = summary["Value"], caption = summary["Caption"];
        values[i] = &ui::text(e, cell, "Value", "0", value, colours[i]);
        qb::UIText& c = ui::text(e, cell, "Caption", captions[i], caption, {0.8f, 0.84f, 0.95f, 1.0f});
        if (i == 0) firstCaption = &c;
    }
    sum.Catches = values[0];
    sum.CashEarned = values[1];
    sum.GoldTaken = values[2];
    sum.CatchCaption = firstCaption;

    // Its music: a calm loop once the jingle is over, while the card shows.
    auto& music = canvas.add<ResultMusic>();
    qb::GameObject& loop = e.createObject(kResultLoopSource, &canvas);
    auto& source = loop.add<qb::SoundSource>();
    source.clip = kResultLoopSource;
    source.loop = true;
    music.Loop = &source;
    music.CardShown = [h = qb::Handle<GamePlayUIController>(screen)] {
        const GamePlayUIController* s = h.get();
        const qb::GameObject* panel = s ? s->GameCompletionPanel.get() : nullptr;
        return panel && panel->activeInHierarchy();
    };
}

void buildSkinPreview(qb::Engine& e, const GamePlayLayout& layout, qb::GameObject& shopContent) {
    const GamePlayLayout::Screen& preview = layout["preview"];
    // On a stage of the entries' colour, so it reads as one of the shop's own.
    qb::GameObject& holder = ui::panel(e, shopContent, "SkinPreview", preview["Holder"], kCell);
    // The character stands on a stage of its own, out of the world (inactive: nothing in the
    // match sees it), and the holder's inset view draws it.
    qb::GameObject& stage = e.createObject("SkinPreviewStage");
    stage.setActive(false);
    qb::GameObject& figure = prefab::showcase(e, &stage);
    auto& inset = holder.add<qb::InsetView>();
    inset.stage = &stage;
    // A little from above, the whole figure and its arms across the preview's width.
    inset.eye = {0.0f, 1.9f, -6.0f};
    inset.target = {0.0f, 0.95f, 0.0f};
    inset.fieldOfView = 12.5f;
    auto& turn = holder.add<SkinPreview>();
    turn.Figure = &figure;
    turn.Body = parts::bodyMesh(figure);
    // A white body, so the skin shows in its own colours, as on the match's characters.
    turn.Body->material().setColor("_Color", glm::vec4(1.0f));
}
