package trevane.stub;

// Switches and the call log shared by the stub platform classes; tests drive it
// through the bridge's static calls.
public final class StubWorld {
    public static boolean vibratorService = true;
    public static boolean vibratorPresent = true;
    public static boolean amplitudeControl = true;
    public static String greeting = "héllo";
    private static final StringBuilder calls = new StringBuilder();

    private StubWorld() {}

    public static void log(String call) {
        if (calls.length() > 0)
            calls.append(';');
        calls.append(call);
    }

    // The calls since the last take, joined by ';'.
    public static String takeLog() {
        String s = calls.toString();
        calls.setLength(0);
        return s;
    }

    public static void setUp(int apiLevel, boolean activity, boolean service, boolean present,
                             boolean amplitude) {
        android.os.Build.VERSION.SDK_INT = apiLevel;
        org.libsdl.app.SDLActivity.setRunning(activity);
        vibratorService = service;
        vibratorPresent = present;
        amplitudeControl = amplitude;
        calls.setLength(0);
    }

    public static long twice(long value) {
        return value * 2;
    }

    public static int twice(int value) {
        return value * 2;
    }

    public static String echo(String text) {
        return text;
    }
}
