package android.os;

// Stand-in with the platform's constants and argument checks. Effects made by the
// factories are subclasses, as on phones, so callers must match by instance type.
public abstract class VibrationEffect {
    public static final int DEFAULT_AMPLITUDE = -1;
    public static final int EFFECT_CLICK = 0;
    public static final int EFFECT_DOUBLE_CLICK = 1;
    public static final int EFFECT_TICK = 2;
    public static final int EFFECT_HEAVY_CLICK = 5;

    public static VibrationEffect createOneShot(long milliseconds, int amplitude) {
        if (milliseconds <= 0)
            throw new IllegalArgumentException("timing must be positive");
        if (amplitude != DEFAULT_AMPLITUDE && (amplitude < 1 || amplitude > 255))
            throw new IllegalArgumentException(
                "amplitude must either be DEFAULT_AMPLITUDE, or between 1 and 255 inclusive");
        return new OneShot(milliseconds, amplitude);
    }

    public static VibrationEffect createPredefined(int effectId) {
        if (effectId != EFFECT_CLICK && effectId != EFFECT_DOUBLE_CLICK && effectId != EFFECT_TICK
                && effectId != EFFECT_HEAVY_CLICK)
            throw new IllegalArgumentException("unknown effect " + effectId);
        return new Prebaked(effectId);
    }

    public abstract String describe();

    public static final class OneShot extends VibrationEffect {
        private final long ms;
        private final int amplitude;

        OneShot(long ms, int amplitude) {
            this.ms = ms;
            this.amplitude = amplitude;
        }

        public String describe() {
            return "oneShot(" + ms + "," + amplitude + ")";
        }
    }

    public static final class Prebaked extends VibrationEffect {
        private final int id;

        Prebaked(int id) {
            this.id = id;
        }

        public String describe() {
            return "predefined(" + id + ")";
        }
    }
}
