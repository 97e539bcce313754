// A field-sized button that opens a searchable list of options.

import { Search } from "lucide-react";
import { memo, useState } from "react";
import { Command, CommandEmpty, CommandInput, CommandItem, CommandList } from "@/ui/command";
import { mergeClassNames } from "@/ui/merge-class-names";
import { Popover, PopoverContent, PopoverTrigger } from "@/ui/popover";
import { wz } from "./wizardStyles";

export interface SearchableSelectProps {
  value: string;
  options: readonly string[];
  placeholder: string;
  searchPlaceholder: string;
  onChange: (value: string) => void;
  disabled?: boolean;
  id?: string;
  testId?: string;
}

// Memoised: the café step renders again on every key, and a closed list
// need not (its callers keep `options` and `onChange` the same).
export const SearchableSelect = memo(function SearchableSelect({
  value,
  options,
  placeholder,
  searchPlaceholder,
  onChange,
  disabled = false,
  id,
  testId,
}: SearchableSelectProps) {
  const [open, setOpen] = useState(false);
  return (
    <Popover open={open && !disabled} onOpenChange={(next) => setOpen(next && !disabled)}>
      <PopoverTrigger asChild>
        <button
          type="button"
          id={id}
          data-testid={testId}
          disabled={disabled}
          role="combobox"
          aria-expanded={open}
          className={mergeClassNames(
            wz.field,
            "flex items-center justify-between text-left disabled:opacity-60",
          )}
        >
          <span className={value ? "truncate" : mergeClassNames("truncate", wz.faint)}>
            {value || placeholder}
          </span>
          <Search className="size-4 shrink-0 opacity-60" aria-hidden />
        </button>
      </PopoverTrigger>
      <PopoverContent
        align="start"
        className="w-[var(--radix-popover-trigger-width)] border-[#EDEAF5]/[0.09] bg-[#131120] p-0 text-[#EDEAF5]"
      >
        <Command className="bg-[#131120] text-[#EDEAF5]">
          <CommandInput placeholder={searchPlaceholder} />
          <CommandList className="max-h-64">
            <CommandEmpty>No matching location found.</CommandEmpty>
            {options.map((option) => (
              <CommandItem
                key={option}
                value={option}
                onSelect={() => {
                  onChange(option);
                  setOpen(false);
                }}
              >
                {option}
              </CommandItem>
            ))}
          </CommandList>
        </Command>
      </PopoverContent>
    </Popover>
  );
});
