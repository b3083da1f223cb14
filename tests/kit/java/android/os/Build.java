package android.os;

// Stand-in for the platform class: only the API level the kit reads.
public class Build {
    public static class VERSION {
        public static int SDK_INT = 29;
    }
}
