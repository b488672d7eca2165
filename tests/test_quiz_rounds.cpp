// The quiz's rules without a window: containment, placement codes, acceptance,
// the countdown, the advance and the end of a game.

#include "quiz_rounds.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace quiz;

// Calls the quiz's rule functions directly and compares their results with hand-worked ones. Most
// cases start from place(), which turns picture and frame pairs into a Placement; that goes either
// to CodeA and CodeB, or through ValuesInFrames to Game::Answer or RoundAccepted. The data
// functions fill tables that the test of the same name reads row by row. Each test that needs a
// Game makes its own, so no state passes between tests and they can run in any order.
Q_DECLARE_METATYPE(quiz::Rect)
Q_DECLARE_METATYPE(quiz::Code)
Q_DECLARE_METATYPE(quiz::Placement)

namespace {
// The window's frames and the pictures' home places and sizes.
constexpr Rect Frame1{64, 40, 313, 129};
constexpr Rect Frame2{496, 40, 321, 129};
// The home row starts at top 192, below the frames' bottom edge at 40 + 129 = 169, so a picture
// left at home lies in neither frame.
constexpr std::array<Rect, 4> Home{{{88, 192, 89, 73}, {256, 192, 89, 73}, {528, 192, 97, 73}, {688, 192, 97, 73}}};

//! Picture \a n (1 to 4) put inside frame \a frame (1 or 2); \a slot spreads
//! up to four pictures in one frame apart (they may overlap).
Rect inFrame(int n, int frame, int slot = 0)
{
    const Rect &f = frame == 1 ? Frame1 : Frame2;
    Rect r = Home[n - 1];
    // With the widest picture (97), slot 3 ends at 10 + 180 + 97 = 287, still within the narrower
    // frame's 313. A slot 4 would stick out on the right and no longer count as inside.
    r.Left = f.Left + 10 + slot * 60;
    r.Top = f.Top + 20;
    return r;
}

//! A placement from "picture:frame" pairs, e.g. {{1, 1}, {3, 2}}; the others stay home.
Placement place(const std::vector<std::pair<int, int>> &moves)
{
    // Starts from a copy of the home places, so a picture that no pair names keeps its home
    // rectangle.
    Placement p{Home, {Frame1, Frame2}};
    // Next free slot of each frame. For {{2, 1}, {1, 2}, {4, 2}} picture 2 gets slot 0 of frame 1,
    // and pictures 1 and 4 get slots 0 and 1 of frame 2.
    int slots[2] = {0, 0};
    for (const auto &[picture, frame] : moves)
        p.Pictures[picture - 1] = inFrame(picture, frame, slots[frame - 1]++);
    return p;
}
} // namespace

class TestQuizRounds : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tablesAgreeWithCaptions();
    void containment_data();
    void containment();
    void codes_data();
    void codes();
    void framesFilledWithOnePairOnly();
    void acceptance_data();
    void acceptance();
    void storedPairsNoLongerDecide_data();
    void storedPairsNoLongerDecide();
    void marksAndSounds_data();
    void marksAndSounds();
    void gameRunsFourRounds();
    void countdownTimesOutAfterHundredTicks();
};

void TestQuizRounds::tablesAgreeWithCaptions()
{
    // Each caption's text and the logic declared with it must tell the same x, y
    // and operation, or an answer would be judged against a different question.
    static const QRegularExpression form(u"^x=([01]) y=([01]) \\(x(->|\\|)y\\)$"_s);
    for (const Caption &caption : RoundCaptions) {
        const QRegularExpressionMatch m = form.match(caption.Text.toString());
        QVERIFY2(m.hasMatch(), qPrintable(caption.Text.toString()));
        QCOMPARE(caption.Logic.x, m.captured(1).toInt());
        QCOMPARE(caption.Logic.y, m.captured(2).toInt());
        // The pattern admits only an arrow or a bar here, so whatever is not the arrow must be the
        // stroke.
        QCOMPARE(caption.Logic.op, m.captured(3) == u"->" ? Operation::Implication : Operation::ShefferStroke);
    }
    // Truth tables of the two operations.
    QCOMPARE(Evaluate({1, 0, Operation::Implication}), 0);
    // An implication fails only for 1 -> 0; a false x makes it true whatever y is.
    QCOMPARE(Evaluate({0, 0, Operation::Implication}), 1);
    // The stroke is "not both": 0 only when x and y are both 1.
    QCOMPARE(Evaluate({1, 1, Operation::ShefferStroke}), 0);
    QCOMPARE(Evaluate({0, 1, Operation::ShefferStroke}), 1);
    for (QStringView name : RoundPictures)
        QVERIFY(PictureValue(name) == 0 || PictureValue(name) == 1);
}

void TestQuizRounds::containment_data()
{
    QTest::addColumn<Rect>("picture");
    QTest::addColumn<bool>("inside");
    const int w = 89, h = 73;
    // The first column and row past the frame: 64 + 313 = 377 and 40 + 129 = 169.
    const int right = Frame1.Left + Frame1.Width, bottom = Frame1.Top + Frame1.Height;
    QTest::newRow("top-left edges coincide") << Rect{Frame1.Left, Frame1.Top, w, h} << true;
    // The picture starts at 377 - 89 = 288 and 169 - 73 = 96, so its far edges equal the frame's.
    // Touching still counts as inside; one pixel more, as in the rows below, does not.
    QTest::newRow("bottom-right edges coincide") << Rect{right - w, bottom - h, w, h} << true;
    QTest::newRow("one pixel out left") << Rect{Frame1.Left - 1, Frame1.Top, w, h} << false;
    QTest::newRow("one pixel out top") << Rect{Frame1.Left, Frame1.Top - 1, w, h} << false;
    QTest::newRow("one pixel out right") << Rect{right - w + 1, Frame1.Top, w, h} << false;
    QTest::newRow("one pixel out bottom") << Rect{Frame1.Left, bottom - h + 1, w, h} << false;
    // The top-left corners coincide, so only the extra pixel of width can make this row fail.
    QTest::newRow("wider than the frame") << Rect{Frame1.Left, Frame1.Top, Frame1.Width + 1, h} << false;
    QTest::newRow("taller than the frame") << Rect{Frame1.Left, Frame1.Top, w, Frame1.Height + 1} << false;
    QTest::newRow("exactly the frame") << Frame1 << true;
}

void TestQuizRounds::containment()
{
    QFETCH(Rect, picture);
    QFETCH(bool, inside);
    QCOMPARE(ImageInShape(picture, Frame1), inside);
}

void TestQuizRounds::codes_data()
{
    // The rows fix the numbering. CodeA looks at pictures 1 and 3, CodeB at pictures 2 and 4.
    // Codes 1 and 2 mean the lower-numbered picture in frame 1 or 2, codes 3 and 4 the
    // higher-numbered one, and an empty Code means neither picture is in a frame.
    QTest::addColumn<Placement>("placement");
    QTest::addColumn<Code>("codeA");
    QTest::addColumn<Code>("codeB");
    QTest::newRow("all home") << place({}) << Code() << Code();
    QTest::newRow("1 in 1, 2 in 2") << place({{1, 1}, {2, 2}}) << Code(1) << Code(2);
    QTest::newRow("1 in 2, 4 in 1") << place({{1, 2}, {4, 1}}) << Code(2) << Code(3);
    QTest::newRow("picture 3 decides over picture 1") << place({{1, 1}, {3, 2}}) << Code(4) << Code();
    QTest::newRow("picture 3 in 1 over picture 1 in 2") << place({{1, 2}, {3, 1}}) << Code(3) << Code();
    QTest::newRow("picture 4 decides over picture 2") << place({{2, 2}, {4, 1}}) << Code() << Code(3);
    // Picture 1 starts 5 pixels left of the frame though most of it lies inside, so CodeA stays
    // empty; picture 2 beside it still gives CodeB its 1. It is set by hand because place() puts
    // pictures only wholly inside.
    QTest::newRow("sticking out counts nowhere")
        << [] { Placement p = place({{2, 1}}); p.Pictures[0] = {Frame1.Left - 5, 60, 89, 73}; return p; }()
        << Code() << Code(1);
}

void TestQuizRounds::codes()
{
    QFETCH(Placement, placement);
    QFETCH(Code, codeA);
    QFETCH(Code, codeB);
    QCOMPARE(CodeA(placement), codeA);
    QCOMPARE(CodeB(placement), codeB);
}

void TestQuizRounds::framesFilledWithOnePairOnly()
{
    // Pictures 1 and 3 both belong to CodeA, so CodeB is empty here, yet the frames count as
    // filled: what matters is one picture in each frame, not two codes.
    QVERIFY(FramesFilled(place({{1, 1}, {3, 2}})));
    QVERIFY(!FramesFilled(place({{1, 1}, {3, 1}})));
    QVERIFY(!FramesFilled(place({{2, 2}})));
    QVERIFY(!FramesFilled(place({})));
}

void TestQuizRounds::acceptance_data()
{
    QTest::addColumn<int>("roundNo");
    QTest::addColumn<Placement>("placement");
    QTest::addColumn<bool>("counts");
    // True makes the test also check that the placement really yields the round's stored codes;
    // false checks nothing about the codes.
    QTest::addColumn<bool>("storedPair");

    // Round pictures: 1 and 3 show 0 and 2 and 4 show 1, but the other way round in round 2.
    // Frame values: r1 1 and 1, r2 0 and 1, r3 1 and 1, r4 1 and 0.
    // An answer counts exactly when it is logically right; the stored pairs
    // (1,4) (2,4) (2,4) (2,3) no longer decide.
    QTest::newRow("r1 stored pair (1,4): a nought under a caption worth 1")
        << 1 << place({{1, 1}, {4, 2}}) << false << true;
    QTest::newRow("r1 logically right, CodeA without value") << 1 << place({{2, 1}, {4, 2}}) << true << false;
    QTest::newRow("r1 logically right, ones swapped") << 1 << place({{4, 1}, {2, 2}}) << true << false;
    QTest::newRow("r1 a nought in the right frame") << 1 << place({{2, 1}, {3, 2}}) << false << false;
    QTest::newRow("r2 logically right (2,1)") << 2 << place({{2, 1}, {1, 2}}) << true << false;
    QTest::newRow("r2 logically right (4,3)") << 2 << place({{4, 1}, {3, 2}}) << true << false;
    // Frame 1 is right, as picture 2 shows 0. Frame 2 holds picture 1 with 1 and picture 4 with 0,
    // and one wrong picture spoils a frame even beside a right one.
    QTest::newRow("r2 stored pair (2,4): a one and a nought under x=1 y=1")
        << 2 << place({{2, 1}, {1, 2}, {4, 2}}) << false << true;
    QTest::newRow("r2 values swapped") << 2 << place({{1, 1}, {2, 2}}) << false << false;
    QTest::newRow("r2 a code without value, both ones")
        << 2 << place({{1, 1}, {3, 2}}) << false << false;
    QTest::newRow("r3 logically right") << 3 << place({{4, 1}, {2, 2}}) << true << false;
    QTest::newRow("r3 stored pair (2,4): a nought and a one under x=0 y=1")
        << 3 << place({{2, 1}, {1, 2}, {4, 2}}) << false << true;
    QTest::newRow("r3 a one and a nought in frame 1") << 3 << place({{2, 1}, {1, 1}, {4, 2}}) << false << false;
    QTest::newRow("r4 stored pair (2,3), logically right") << 4 << place({{4, 1}, {1, 2}}) << true << true;
    // Pictures 2 and 4 both show 1 in round 4, so two pictures may share a frame as long as both
    // fit its caption.
    QTest::newRow("r4 stored pair (2,3), picture 2 beside picture 4, right")
        << 4 << place({{4, 1}, {2, 1}, {1, 2}}) << true << true;
    QTest::newRow("r4 stored pair (2,3), picture 2 under the caption worth 0")
        << 4 << place({{4, 1}, {1, 2}, {2, 2}}) << false << true;
    QTest::newRow("r4 logically right, other codes (4,1)") << 4 << place({{2, 1}, {3, 2}}) << true << false;
    QTest::newRow("r4 wrong way round") << 4 << place({{1, 1}, {2, 2}}) << false << false;
    QTest::newRow("r4 one frame empty") << 4 << place({{2, 1}}) << false << false;
    // Round numbers 0 and 5 do occur in a game, after a reset and after the last round, so
    // answering there must be harmless and score nothing.
    QTest::newRow("round 0 has no answer") << 0 << place({{2, 1}, {4, 2}}) << false << false;
    QTest::newRow("round 5 has no answer") << 5 << place({{2, 1}, {4, 2}}) << false << false;
}

void TestQuizRounds::acceptance()
{
    QFETCH(int, roundNo);
    QFETCH(Placement, placement);
    QFETCH(bool, counts);
    QFETCH(bool, storedPair);
    Game game;
    // Set directly instead of through NextRound(), so that a row can also name a round outside 1
    // to 4.
    game.RoundNo = roundNo;
    // Starting from 2 shows that a right answer adds one point and a wrong one leaves the score as
    // it was.
    game.Score = 2;
    const bool counted = game.Answer(ValuesInFrames(roundNo, placement));
    QCOMPARE(counted, counts);
    if (storedPair) {
        // The index needs a round from 1 to 4, so a row for round 0 or 5 must keep storedPair
        // false.
        QCOMPARE(CodeA(placement), Code(RoundAnswers[roundNo - 1].CodeA));
        QCOMPARE(CodeB(placement), Code(RoundAnswers[roundNo - 1].CodeB));
    }
    QCOMPARE(game.Score, counts ? 3 : 2);
}

void TestQuizRounds::storedPairsNoLongerDecide_data()
{
    QTest::addColumn<int>("roundNo");
    QTest::addColumn<int>("right");
    // Of the three placements that give a round's stored pair, none is right in
    // rounds 1 to 3 and two are in round 4.
    QTest::newRow("round 1") << 1 << 0;
    QTest::newRow("round 2") << 2 << 0;
    QTest::newRow("round 3") << 3 << 0;
    QTest::newRow("round 4") << 4 << 2;
}

void TestQuizRounds::storedPairsNoLongerDecide()
{
    QFETCH(int, roundNo);
    QFETCH(int, right);
    // Every way of leaving each picture home or putting it in frame 1 or 2.
    int placing = 0, counted = 0;
    // The base-3 digits of way, lowest first, give the places of pictures 1 to 4, with 0 for home;
    // 3 to the power 4 is 81. For example, 55 has the digits 1, 0, 0, 2: picture 1 in frame 1 and
    // picture 4 in frame 2, which is round 1's stored pair.
    for (int way = 0; way < 81; ++way) {
        std::vector<std::pair<int, int>> moves;
        for (int picture = 1, rest = way; picture <= 4; ++picture, rest /= 3)
            if (rest % 3)
                moves.emplace_back(picture, rest % 3);
        const Placement placement = place(moves);
        if (CodeA(placement) != Code(RoundAnswers[roundNo - 1].CodeA)
            || CodeB(placement) != Code(RoundAnswers[roundNo - 1].CodeB))
            continue;
        ++placing;
        const FrameValues values = ValuesInFrames(roundNo, placement);
        QCOMPARE(RoundAccepted(roundNo, values), LogicallyRight(roundNo, values));
        counted += RoundAccepted(roundNo, values);
    }
    // A stored pair fixes pictures 1 and 4 and keeps picture 3 home, since picture 3 in a frame
    // would decide CodeA. Only picture 2 is free, as picture 4 overrides it in CodeB, and it has
    // three places.
    QCOMPARE(placing, 3);
    QCOMPARE(counted, right);
}

void TestQuizRounds::marksAndSounds_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("mark");
    QTest::addColumn<QString>("sound");
    QTest::newRow("none") << 0 << 0 << PartMarkSound;
    QTest::newRow("one") << 1 << 25 << PartMarkSound;
    QTest::newRow("two") << 2 << 50 << PartMarkSound;
    QTest::newRow("three") << 3 << 75 << PartMarkSound;
    QTest::newRow("four") << 4 << 100 << FullMarkSound;
}

void TestQuizRounds::marksAndSounds()
{
    QFETCH(int, score);
    QFETCH(int, mark);
    QFETCH(QString, sound);
    Game game;
    game.Score = score;
    const GameResult result = game.FinishGame();
    QCOMPARE(result.Mark, mark);
    QCOMPARE(result.Sound, sound);
    QCOMPARE(result.Message, ResultMessage(mark));
    // The check above compares the message with the function that builds it, so this one literal
    // pins the actual wording.
    if (score == 2)
        QCOMPARE(result.Message, u"Ви набрали 50 балів із 100"_s);
}

void TestQuizRounds::gameRunsFourRounds()
{
    Game game;
    game.Reset();
    for (int round = 1; round <= RoundCount; ++round) {
        // Fewer ticks than a full countdown, so none of them times out, but enough that a missing
        // refill would show.
        for (int i = 0; i < 37; ++i)
            game.CountdownTick();
        const std::optional<RoundSetup> setup = game.NextRound();
        QVERIFY(setup);
        QCOMPARE(game.RoundNo, round);
        // A new round starts full, whatever was left of the last.
        QCOMPARE(game.Countdown, CountdownFull);
        // Captions lie in pairs by round: round 1 uses indexes 0 and 1, round 4 uses 6 and 7.
        // Pictures lie in fours, so the fourth picture of round 4 is index 15.
        QCOMPARE(setup->LeftCaption, RoundCaptions[2 * round - 2].Text.toString());
        QCOMPARE(setup->RightCaption, RoundCaptions[2 * round - 1].Text.toString());
        QCOMPARE(setup->Pictures[3], RoundPictures[4 * round - 1].toString());
    }
    QCOMPARE(SetupOf(2).Pictures[0], u"11.bmp"_s);
    // Takes the countdown off full first, so the check below can tell that the refused NextRound()
    // did not refill it, although it did move RoundNo on to 5.
    game.CountdownTick();
    QVERIFY(!game.NextRound());
    QCOMPARE(game.RoundNo, 5);
    QCOMPARE(game.Countdown, CountdownFull - 1);
    game.Reset();
    QCOMPARE(game.RoundNo, 0);
    QCOMPARE(game.Score, 0);
}

void TestQuizRounds::countdownTimesOutAfterHundredTicks()
{
    Game game;
    game.Reset();
    game.NextRound();
    int ticks = 0;
    // CountdownTick() returns true on the tick that reaches 0. The loop therefore counts only the
    // 99 ticks before it, and the comparison adds that last one back.
    while (!game.CountdownTick())
        ++ticks;
    QCOMPARE(ticks + 1, CountdownFull);
    QCOMPARE(game.Countdown, 0);
    // Never below nought.
    game.CountdownTick();
    QCOMPARE(game.Countdown, 0);
}

// No application object is created, which is enough because nothing here uses widgets or an event
// loop.
QTEST_APPLESS_MAIN(TestQuizRounds)
#include "test_quiz_rounds.moc"
