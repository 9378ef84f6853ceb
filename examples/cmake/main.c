/* Scans the file of its first argument with the number scanner and the file
   of its second with the word scanner, one token from each in turn. */
#include <stdio.h>

#include "numbers.h"
#include "words.h"

static int take(char *(*lexer)(void), const char *name, char **text, int (*line)(void), int (*column)(void))
{
    char *value = lexer();
    if (value == 0) return 0;
    printf("%s %d:%d %s %s\n", name, line(), column(), value, *text);
    return 1;
}

int main(int argc, char **argv)
{
    FILE *numbers, *words;
    int more_numbers = 1, more_words = 1;
    if (argc != 3) {
        fprintf(stderr, "usage: %s NUMBERS WORDS\n", argv[0]);
        return 2;
    }
    numbers = fopen(argv[1], "rb");
    words = fopen(argv[2], "rb");
    if (numbers == 0 || words == 0 || init_lexer1(numbers) != 0 || init_lexer2(words) != 0) return 1;
    while (more_numbers || more_words) {
        if (more_numbers) more_numbers = take(lexer1, "numbers", &transit1, morv_line1, morv_column1);
        if (more_words) more_words = take(lexer2, "words", &transit2, morv_line2, morv_column2);
    }
    fclose(numbers);
    fclose(words);
    return 0;
}
