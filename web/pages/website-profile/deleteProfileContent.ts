import { apiRequest } from "@/data/apiRequest";
import { errorMessage } from "@/shared/errorMessage";
import { toast } from "@/ui/use-toast";

/**
 * Deletes a picture, amenity or game of the listing, refreshes its lists and
 * says how it went.
 */
export async function deleteProfileContent(
  path: string,
  refresh: () => Promise<unknown>,
  done: string,
  fallback = "Failed to delete",
): Promise<void> {
  try {
    await apiRequest("DELETE", path);
    await refresh();
    toast({ title: "Deleted", description: done });
  } catch (error) {
    toast({
      title: "Error",
      description: errorMessage(error, fallback),
      variant: "destructive",
    });
  }
}
