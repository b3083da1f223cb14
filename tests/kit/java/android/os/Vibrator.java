package android.os;

// Stand-in for the system vibrator: records every call in StubWorld's log.
public class Vibrator {
    public boolean hasVibrator() {
        trevane.stub.StubWorld.log("hasVibrator");
        return trevane.stub.StubWorld.vibratorPresent;
    }

    public boolean hasAmplitudeControl() {
        trevane.stub.StubWorld.log("hasAmplitudeControl");
        return trevane.stub.StubWorld.amplitudeControl;
    }

    public void vibrate(long milliseconds) {
        trevane.stub.StubWorld.log("vibrate(" + milliseconds + ")");
    }

    public void vibrate(long[] pattern, int repeat) {
        trevane.stub.StubWorld.log("vibrate(pattern)");
    }

    public void vibrate(VibrationEffect effect) {
        trevane.stub.StubWorld.log("vibrate(" + effect.describe() + ")");
    }
}
