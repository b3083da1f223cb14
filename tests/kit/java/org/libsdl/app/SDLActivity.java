package org.libsdl.app;

// Stand-in for the player activity: a non-public static field holds the running
// activity, as in SDL's own class.
public class SDLActivity {
    protected static SDLActivity mSingleton;

    public Object getSystemService(String name) {
        trevane.stub.StubWorld.log("getSystemService(" + name + ")");
        if (name.equals("vibrator") && trevane.stub.StubWorld.vibratorService)
            return new android.os.Vibrator();
        return null;
    }

    public static void setRunning(boolean running) {
        mSingleton = running ? new SDLActivity() : null;
    }
}
