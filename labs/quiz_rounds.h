#pragma once
// The rules of the logic quiz, apart from any window: the four rounds' captions,
// pictures and expected answers, the containment test and the placement codes
// built on it, the acceptance of an answer, the countdown, the advance from round
// to round and the end-of-game mark with its sound and message.
//
// Rectangles are in pixels of the quiz window's client area. Pictures are numbered
// 1 to 4 and frames 1 (left) and 2 (right); arrays hold them from index 0.

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

namespace quiz {

inline constexpr int RoundCount = 4;
//! A full countdown: a round lasts this many ticks from its set-up.
inline constexpr int CountdownFull = 100;

struct Rect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

//! Where the four pictures and the two frames lie when an answer is judged.
struct Placement {
    std::array<Rect, 4> Pictures;
    std::array<Rect, 2> Frames;
};

//! A placement code, 1 to 4; empty when neither picture of its pair lies in a frame.
using Code = std::optional<int>;

struct CodePair {
    int CodeA;
    int CodeB;
};

enum class Operation { Implication, ShefferStroke };

//! The logic behind one caption: x, y and the operation of the two.
struct CaptionLogic {
    int x;
    int y;
    Operation op;
};

//! A caption as shown and the question it asks, declared together.
struct Caption {
    QStringView Text;
    CaptionLogic Logic;
};

//! Round r shows entry 2r-2 on the left and 2r-1 on the right.
extern const std::array<Caption, 2 * RoundCount> RoundCaptions;
//! Round r loads entries 4r-4 .. 4r-1 into pictures 1 to 4.
extern const std::array<QStringView, 4 * RoundCount> RoundPictures;
//! The (CodeA, CodeB) stored as round r's answer, at position r-1. Kept as the
//! rounds were written, but no longer used to judge an answer: with "0.bmp"
//! showing 0 and "11.bmp" showing 1, the pairs of rounds 1 to 3 can only be
//! placed by putting a card under a caption whose value it does not show (round
//! 1's pair puts a 0 under "x=0 y=0 (x->y)", which is 1; rounds 2 and 3 put a 0
//! and a 1 under one caption), and one of round 4's three placements is wrong too.
//! A pupil who followed them would score full marks for wrong answers.
extern const std::array<CodePair, RoundCount> RoundAnswers;

inline const QString TimeoutSound = QStringLiteral("ding.wav");
inline const QString FullMarkSound = QStringLiteral("tada.wav");
inline const QString PartMarkSound = QStringLiteral("chord.wav");

//! True when \a picture lies wholly inside \a frame; touching edges count as inside.
bool ImageInShape(const Rect &picture, const Rect &frame);
//! True when frame 1 holds at least one picture and frame 2 holds at least one.
bool FramesFilled(const Placement &placement);
//! Where pictures 1 and 3 lie: 1/2 for picture 1 in frame 1/2, 3/4 for picture 3;
//! picture 3 decides over picture 1.
Code CodeA(const Placement &placement);
//! The same for pictures 2 and 4.
Code CodeB(const Placement &placement);

//! The value of a logic operation of x and y ("->" implication, "|" not-and).
int Evaluate(const CaptionLogic &logic);
//! The digit a picture file shows: "0.bmp" 0, "11.bmp" 1; -1 for any other name.
int PictureValue(QStringView fileName);

//! The values shown by the pictures lying wholly in frame 1 and in frame 2.
using FrameValues = std::array<std::vector<int>, 2>;
//! FrameValues of round \a roundNo (1 to 4) for a placement; empty for other rounds.
FrameValues ValuesInFrames(int roundNo, const Placement &placement);

//! True when each frame holds at least one picture and every picture in a frame
//! shows the value of that frame's caption in round \a roundNo.
bool LogicallyRight(int roundNo, const FrameValues &values);
//! Whether an answer counts in round \a roundNo: exactly when it is logically
//! right (see RoundAnswers for why the stored pairs do not decide). There is no
//! answer to count outside rounds 1 to 4.
bool RoundAccepted(int roundNo, const FrameValues &values);

//! The mark out of 100 for \a score counted answers.
int Mark(int score);
//! The end sound for \a mark: "tada.wav" above 90, "chord.wav" for every other mark.
QString EndSound(int mark);
//! "Ви набрали <mark> балів із 100".
QString ResultMessage(int mark);

//! What the window shows for a round.
struct RoundSetup {
    QString LeftCaption;
    QString RightCaption;
    std::array<QString, 4> Pictures;
};
//! Captions and picture files of round \a roundNo, 1 to 4.
RoundSetup SetupOf(int roundNo);

struct GameResult {
    int Mark;
    QString Sound;
    QString Message;
};

//! The state of one game and the steps that move it.
class Game
{
public:
    //! 0 before the first round, 1 to 4 during it, 5 (or more) once the game ended.
    int RoundNo = 0;
    //! Answers that counted in this game.
    int Score = 0;
    //! Ticks left in the current round.
    int Countdown = CountdownFull;

    //! Back to before the first round: no round, no score, a full countdown.
    void Reset();
    void FillCountdown() { Countdown = CountdownFull; }
    //! Advances the round counter. \returns the new round's set-up, with the
    //! countdown filled; or nothing when the game has ended (run FinishGame then;
    //! the countdown keeps its value).
    std::optional<RoundSetup> NextRound();
    //! One tick of the countdown, never below 0. \returns true on a time-out (the
    //! countdown at 0): the caller plays TimeoutSound and runs NextRound.
    bool CountdownTick();
    //! Judges an answer for the current round and adds 1 to Score when it counts
    //! (the caller runs NextRound after it, counted or not). \returns whether it counted.
    bool Answer(const FrameValues &values);
    //! Mark, end sound and message of the game as it stands.
    GameResult FinishGame() const;
};

} // namespace quiz
