/*
 * Judges a four-round logic quiz in which pictures showing 0 or 1 are placed in two frames, each
 * under a caption with a logic operation. ValuesInFrames turns rectangles into the values held by
 * each frame, and LogicallyRight compares them with what Evaluate gives for that frame's caption.
 * Game carries the state: after Reset, NextRound has to run before the first Answer, since round 0
 * accepts none, and FinishGame follows once NextRound returns nothing. The tables are indexed from
 * the round number, so their order matters.
 */
#include "quiz_rounds.h"

#include <algorithm>

namespace quiz {

const std::array<Caption, 2 * RoundCount> RoundCaptions{{
    {u"x=0 y=0 (x->y)", {0, 0, Operation::Implication}},
    {u"x=0 y=1 (x->y)", {0, 1, Operation::Implication}},
    {u"x=1 y=0 (x->y)", {1, 0, Operation::Implication}},
    {u"x=1 y=1 (x->y)", {1, 1, Operation::Implication}},
    {u"x=0 y=0 (x|y)", {0, 0, Operation::ShefferStroke}},
    {u"x=0 y=1 (x|y)", {0, 1, Operation::ShefferStroke}},
    {u"x=1 y=0 (x|y)", {1, 0, Operation::ShefferStroke}},
    {u"x=1 y=1 (x|y)", {1, 1, Operation::ShefferStroke}},
}};

const std::array<QStringView, 4 * RoundCount> RoundPictures{
    u"0.bmp",  u"11.bmp", u"0.bmp",  u"11.bmp",
    u"11.bmp", u"0.bmp",  u"11.bmp", u"0.bmp",
    u"0.bmp",  u"11.bmp", u"0.bmp",  u"11.bmp",
    u"0.bmp",  u"11.bmp", u"0.bmp",  u"11.bmp",
};

const std::array<CodePair, RoundCount> RoundAnswers{{{1, 4}, {2, 4}, {2, 4}, {2, 3}}};

namespace {
bool validRound(int roundNo)
{
    return roundNo >= 1 && roundNo <= RoundCount;
}
} // namespace

bool ImageInShape(const Rect &picture, const Rect &frame)
{
    // With a frame at Left 10 and Width 100, a picture of Width 50 fits at Left 60 (110 <= 110)
    // but not at 61.
    return picture.Left >= frame.Left
        && picture.Left + picture.Width <= frame.Left + frame.Width
        && picture.Top >= frame.Top
        && picture.Top + picture.Height <= frame.Top + frame.Height;
}

bool FramesFilled(const Placement &placement)
{
    auto holdsAny = [&placement](const Rect &frame) {
        return std::any_of(placement.Pictures.begin(), placement.Pictures.end(),
                           [&frame](const Rect &picture) { return ImageInShape(picture, frame); });
    };
    return holdsAny(placement.Frames[0]) && holdsAny(placement.Frames[1]);
}

namespace {
// The eight tests run picture by picture, so the later picture of a pair writes
// its code last: picture 3 (4) decides over picture 1 (2).
Code pairCode(const Placement &placement, int first, int second)
{
    // Stays empty unless a test hits; the second picture in the first frame gives 2 * 1 + 0 + 1 =
    // 3.
    Code code;
    const int pictures[] = {first, second};
    for (int n = 0; n < 2; ++n)
        for (int frame = 0; frame < 2; ++frame)
            if (ImageInShape(placement.Pictures[pictures[n] - 1], placement.Frames[frame]))
                code = 2 * n + frame + 1;
    return code;
}
} // namespace

Code CodeA(const Placement &placement)
{
    return pairCode(placement, 1, 3);
}

Code CodeB(const Placement &placement)
{
    return pairCode(placement, 2, 4);
}

int Evaluate(const CaptionLogic &logic)
{
    const bool x = logic.x != 0;
    const bool y = logic.y != 0;
    switch (logic.op) {
    case Operation::Implication: return (!x || y) ? 1 : 0;
    case Operation::ShefferStroke: return !(x && y) ? 1 : 0;
    }
    return -1;
}

int PictureValue(QStringView fileName)
{
    if (fileName == u"0.bmp")
        return 0;
    if (fileName == u"11.bmp")
        return 1;
    // Evaluate gives 0 or 1 for both operations, so an unknown picture makes its frame wrong.
    return -1;
}

FrameValues ValuesInFrames(int roundNo, const Placement &placement)
{
    FrameValues values;
    if (!validRound(roundNo))
        return values;
    // A picture outside both frames adds nothing; round 2 starts at entry 4 * 1 + 0 = 4.
    for (int picture = 0; picture < 4; ++picture)
        for (int frame = 0; frame < 2; ++frame)
            if (ImageInShape(placement.Pictures[picture], placement.Frames[frame]))
                values[frame].push_back(PictureValue(RoundPictures[4 * (roundNo - 1) + picture]));
    return values;
}

bool LogicallyRight(int roundNo, const FrameValues &values)
{
    if (!validRound(roundNo))
        return false;
    for (int frame = 0; frame < 2; ++frame) {
        // Round 3, right frame: entry 2 * 2 + 1 = 5, "x=0 y=1 (x|y)", expects 1.
        const int expected = Evaluate(RoundCaptions[2 * (roundNo - 1) + frame].Logic);
        const std::vector<int> &held = values[frame];
        // any_of is false for an empty range, so an empty frame has to be refused separately.
        if (held.empty() || std::any_of(held.begin(), held.end(), [expected](int v) { return v != expected; }))
            return false;
    }
    return true;
}

bool RoundAccepted(int roundNo, const FrameValues &values)
{
    return LogicallyRight(roundNo, values);
}

int Mark(int score)
{
    // Multiplying before the integer division keeps the fraction: 3 * 100 / 4 is 75, while 3 / 4 *
    // 100 would be 0.
    return score * 100 / RoundCount;
}

QString EndSound(int mark)
{
    // A nought gets the same chord as the partial marks: every game ends on a
    // sound, and never on a stale one left in the player.
    return mark > 90 ? FullMarkSound : PartMarkSound;
}

QString ResultMessage(int mark)
{
    return QStringLiteral("Ви набрали ") + QString::number(mark) + QStringLiteral(" балів із 100");
}

RoundSetup SetupOf(int roundNo)
{
    RoundSetup setup;
    if (!validRound(roundNo))
        return setup;
    setup.LeftCaption = RoundCaptions[2 * roundNo - 2].Text.toString();
    setup.RightCaption = RoundCaptions[2 * roundNo - 1].Text.toString();
    for (int picture = 0; picture < 4; ++picture)
        setup.Pictures[picture] = RoundPictures[4 * roundNo - 4 + picture].toString();
    return setup;
}

void Game::Reset()
{
    RoundNo = 0;
    Score = 0;
    FillCountdown();
}

std::optional<RoundSetup> Game::NextRound()
{
    // Moves even past the last round: after round 4 RoundNo is 5, and Answer no longer scores.
    ++RoundNo;
    if (RoundNo > RoundCount)
        return std::nullopt;
    FillCountdown();
    return SetupOf(RoundNo);
}

bool Game::CountdownTick()
{
    Countdown = std::max(0, Countdown - 1);
    // Stays true on further ticks until the countdown is refilled.
    return Countdown == 0;
}

bool Game::Answer(const FrameValues &values)
{
    // RoundNo does not move here, so a second right answer in the same round would score again.
    const bool counted = RoundAccepted(RoundNo, values);
    if (counted)
        ++Score;
    return counted;
}

GameResult Game::FinishGame() const
{
    const int mark = Mark(Score);
    return {mark, EndSound(mark), ResultMessage(mark)};
}

} // namespace quiz
