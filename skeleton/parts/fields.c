    FILE *input;
    int fd;                  /* -1: a stream without a descriptor, read through fread */
    int started;             /* INIT_LEXER has run */
    int ended;               /* end of input, read error or failed start: LEXER returns 0 from now on */
    int failed;              /* a read error or a failed start ended the input */
    int pieces;              /* input in pieces: open while the caller hands it in, closed once it marked the end */
    int waiting;             /* the input in pieces goes on, but its next bytes have not been handed in yet */
    int ready;               /* LEXER may walk at once: started, with a buffer, and no walk paused */
    struct morv_pause pause;
    unsigned char *buffer;   /* size + 1 bytes: the spare byte lets a token at the very end be NUL-terminated */
    size_t size;
    size_t start;            /* first byte not yet consumed */
    size_t fill;             /* end of the bytes read */
#ifdef MORV_LIMITED
    size_t cut;              /* the shortest token that ends the input (MORV_PAST_LIMIT) */
#endif
    morv_count moved;        /* stream position of buffer[0] */
    unsigned char *held;     /* the NUL that ends TRANSIT, where held_byte belongs; &held_byte when there is none */
    unsigned char held_byte;
    size_t length;           /* length of TRANSIT, NUL bytes inside it included */
    morv_count line;         /* line and column of buffer[start] */
    morv_count column;
    morv_cell *memo_rows;    /* the first two failed states at each position from memo_base on, dead where none */
    size_t memo_room, memo_span; /* allocated and used positions of memo_rows */
    morv_count memo_base;
    struct morv_failed *memo; /* open-addressed set of the other failed pairs, capacity a power of 2 */
    size_t memo_size, memo_hashed;
    unsigned memo_generation;
    size_t memo_count;       /* failed pairs in memo_rows and memo together */
    morv_count memo_reach;   /* no failed pair lies beyond this stream position */
#ifdef MORV_TEST_STEPS
    unsigned long long steps;
#endif
    int in_place;            /* buffer holds bytes scanned in place; own and own_size keep the scanner's buffer */
    unsigned char *own;
    size_t own_size;
};

#ifndef MORV_REENTRANT
static MORV_SCANNER morv_scan;
static char morv_empty[1];
static struct morv_token morv_at_hand;
#endif

static int morv_int(morv_count count)
{
    return count > (morv_count)INT_MAX ? INT_MAX : (int)count;
}

/* Writes the listing form of byte c, at most four characters and a NUL, into out. Under -n with MORV_UNEXPECTED defined
   nothing calls it. */
MORV_MAYBE_UNUSED static void morv_escape_byte(unsigned char c, char *out)
{
    static const char digits[] = "0123456789abcdef";
    const char *named = c == '\\' ? "\\\\" : c == '\t' ? "\\t" : c == '\n' ? "\\n" : c == '\r' ? "\\r" : 0;
    if (named != 0) {
        strcpy(out, named);
    } else if (c < 32 || c >= 127) {
        out[0] = '\\';
        out[1] = 'x';
        out[2] = digits[c >> 4];
        out[3] = digits[c & 15];
        out[4] = 0;
    } else {
        out[0] = (char)c;
        out[1] = 0;
    }
}

